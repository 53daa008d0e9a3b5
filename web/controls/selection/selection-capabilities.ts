// Which commands the selection allows: the flags the command registry and the menus read.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { canOutlineNode, hasOutlineStroke } from '../../render/geometry/outlines'

const SELECTION_COMMANDS = [
  'canCopy',
  'canCut',
  'canDelete',
  'canDuplicate',
  'canExportSelection',
  'canFrameSelection',
  'canCreateComponent',
  'canWrapInAutoLayout',
  'canToggleMask',
  'canBringToFront',
  'canSendToBack',
  'canToggleVisibility',
  'canToggleLock',
  'canFlip',
  'canSetOpacity',
  'canZoomToSelection',
] as const

type SelectionCommand = (typeof SELECTION_COMMANDS)[number]

export type SelectionCapabilities = Record<
  | SelectionCommand
  | 'canPaste'
  | 'canGroup'
  | 'canUngroup'
  | 'canCreateComponentSet'
  | 'canDetachInstance'
  | 'canGoToMainComponent'
  | 'canCreateInstance'
  | 'canDistribute'
  | 'canBooleanOperation'
  | 'canFlatten'
  | 'canOutlineText'
  | 'canOutlineStroke'
  | 'canMoveToPage'
  | 'canSelectAll'
  | 'canUndo'
  | 'canRedo',
  boolean
>

/**
 * The table for the store's current state. Text counts as outlinable only where glyph outlines are
 * at hand; without a renderer's glyphs here, a text is not.
 */
export function selectionCapabilities(store: EditorStore): SelectionCapabilities {
  const ids = [...store.state.selectedIds]
  const nodes = ids.flatMap((id) => store.graph.getNode(id) ?? [])
  const single: SceneNode | null = ids.length === 1 ? (nodes[0] ?? null) : null
  const selection = ids.length > 0
  const outlinable = (node: SceneNode) => canOutlineNode(node, store.graph)
  const allOutlinable = nodes.length > 0 && nodes.every(outlinable)
  const editingVector = store.state.nodeEditState !== null
  const flags = Object.fromEntries(SELECTION_COMMANDS.map((name) => [name, selection])) as Record<SelectionCommand, boolean>
  return {
    ...flags,
    canPaste: true,
    canGroup: ids.length >= 2,
    canUngroup: single?.type === 'GROUP',
    canCreateComponentSet: ids.length >= 2 && ids.every((id) => store.graph.getNode(id)?.type === 'COMPONENT'),
    canDetachInstance: single?.type === 'INSTANCE',
    canGoToMainComponent: single?.type === 'INSTANCE',
    canCreateInstance: single?.type === 'COMPONENT',
    canDistribute: store.arrangement.canDistributeNodes(ids),
    canBooleanOperation: ids.length >= 2 && allOutlinable,
    canFlatten: allOutlinable,
    canOutlineText: nodes.length > 0 && nodes.every((node) => node.type === 'TEXT' && outlinable(node)),
    canOutlineStroke: nodes.length > 0 && nodes.every((node) => hasOutlineStroke(node, store.graph) && outlinable(node)),
    canMoveToPage: selection && store.graph.getPages().length > 1,
    canSelectAll: (store.graph.getNode(store.state.currentPageId)?.childIds.length ?? 0) > 0,
    canUndo: editingVector || store.undo.canUndo,
    canRedo: editingVector || store.undo.canRedo,
  }
}
