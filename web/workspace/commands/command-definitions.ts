// The editing and view commands: each id's label, the capability that enables it and its operation.
import type { SelectionCapabilities } from '../../controls/selection/selection-capabilities'
import type { EditorStore } from '../../model/editor/store/editor-store'
import type { CommandsMessages } from '../messages/namespaces/commands'
import { maskTarget, toggleMask } from './mask-target'

type CommandTexts = ReturnType<CommandsMessages['get']>

export interface OpacityTarget {
  value: number
  coalesceKey?: string
}

export interface CommandEnvironment {
  store: EditorStore
  opacityTarget: () => OpacityTarget
}

interface CommandSpec {
  id: string
  label: (texts: CommandTexts, store: EditorStore) => string
  /** The capability that enables the command; absent means always enabled. */
  capability?: keyof SelectionCapabilities
  run: (env: CommandEnvironment) => unknown
}

const text = (key: keyof CommandTexts) => (texts: CommandTexts) => texts[key]
const selectedIds = (store: EditorStore) => [...store.state.selectedIds]

function otherPageId(store: EditorStore): string | undefined {
  return store.graph.getPages().find((page) => page.id !== store.state.currentPageId)?.id
}

export const COMMAND_SPECS: readonly CommandSpec[] = [
  { id: 'edit.undo', label: text('undo'), capability: 'canUndo', run: ({ store }) => (store.state.nodeEditState ? store.vectors.nodeEditUndo() : store.undoAction()) },
  { id: 'edit.redo', label: text('redo'), capability: 'canRedo', run: ({ store }) => (store.state.nodeEditState ? store.vectors.nodeEditRedo() : store.redoAction()) },
  { id: 'selection.selectAll', label: text('selectAll'), capability: 'canSelectAll', run: ({ store }) => store.selectAll() },
  { id: 'selection.selectInverse', label: text('selectInverse'), capability: 'canSelectAll', run: ({ store }) => store.selectInverse() },
  { id: 'selection.duplicate', label: text('duplicate'), capability: 'canDuplicate', run: ({ store }) => store.clipboard.duplicateSelected() },
  { id: 'selection.delete', label: text('delete'), capability: 'canDelete', run: ({ store }) => store.clipboard.deleteSelected() },
  { id: 'selection.group', label: text('groupSelection'), capability: 'canGroup', run: ({ store }) => store.selectionActions.groupSelected() },
  { id: 'selection.frameSelection', label: text('frameSelection'), capability: 'canFrameSelection', run: ({ store }) => store.selectionActions.frameSelection() },
  { id: 'selection.ungroup', label: text('ungroup'), capability: 'canUngroup', run: ({ store }) => store.selectionActions.ungroupSelected() },
  { id: 'selection.createComponent', label: text('createComponent'), capability: 'canCreateComponent', run: ({ store }) => store.components.createComponentFromSelection() },
  {
    id: 'selection.createComponentSet',
    label: text('createComponentSet'),
    capability: 'canCreateComponentSet',
    run: ({ store }) => store.components.createComponentSetFromComponents(),
  },
  {
    id: 'selection.createInstance',
    label: text('createInstance'),
    capability: 'canCreateInstance',
    run: ({ store }) => {
      const node = store.getSelectedNode()
      if (node?.type === 'COMPONENT') store.components.createInstanceFromComponent(node.id)
    },
  },
  { id: 'selection.detachInstance', label: text('detachInstance'), capability: 'canDetachInstance', run: ({ store }) => store.components.detachInstance() },
  { id: 'selection.goToMainComponent', label: text('goToMainComponent'), capability: 'canGoToMainComponent', run: ({ store }) => store.components.goToMainComponent() },
  { id: 'selection.wrapInAutoLayout', label: text('addAutoLayout'), capability: 'canWrapInAutoLayout', run: ({ store }) => store.selectionActions.wrapInAutoLayout() },
  {
    id: 'selection.toggleMask',
    label: (texts, store) => (maskTarget(store)?.isMask ? texts.removeMask : texts.useAsMask),
    capability: 'canToggleMask',
    run: ({ store }) => toggleMask(store),
  },
  { id: 'selection.bringForward', label: text('bringForward'), capability: 'canBringToFront', run: ({ store }) => store.structure.bringForward() },
  { id: 'selection.bringToFront', label: text('bringToFront'), capability: 'canBringToFront', run: ({ store }) => store.structure.bringToFront() },
  { id: 'selection.sendBackward', label: text('sendBackward'), capability: 'canSendToBack', run: ({ store }) => store.structure.sendBackward() },
  { id: 'selection.sendToBack', label: text('sendToBack'), capability: 'canSendToBack', run: ({ store }) => store.structure.sendToBack() },
  { id: 'selection.toggleVisibility', label: text('showHide'), capability: 'canToggleVisibility', run: ({ store }) => store.structure.toggleVisibility() },
  { id: 'selection.toggleLock', label: text('lockUnlock'), capability: 'canToggleLock', run: ({ store }) => store.structure.toggleLock() },
  { id: 'selection.flipHorizontal', label: text('flipHorizontal'), capability: 'canFlip', run: ({ store }) => store.arrangement.flipNodes(selectedIds(store), 'horizontal') },
  { id: 'selection.flipVertical', label: text('flipVertical'), capability: 'canFlip', run: ({ store }) => store.arrangement.flipNodes(selectedIds(store), 'vertical') },
  {
    id: 'selection.distributeHorizontal',
    label: text('distributeHorizontal'),
    capability: 'canDistribute',
    run: ({ store }) => store.arrangement.distributeNodes(selectedIds(store), 'horizontal'),
  },
  {
    id: 'selection.distributeVertical',
    label: text('distributeVertical'),
    capability: 'canDistribute',
    run: ({ store }) => store.arrangement.distributeNodes(selectedIds(store), 'vertical'),
  },
  { id: 'selection.booleanUnion', label: text('unionSelection'), capability: 'canBooleanOperation', run: ({ store }) => store.selectionActions.booleanOperationSelected('UNION') },
  { id: 'selection.booleanSubtract', label: text('subtractSelection'), capability: 'canBooleanOperation', run: ({ store }) => store.selectionActions.booleanOperationSelected('SUBTRACT') },
  { id: 'selection.booleanIntersect', label: text('intersectSelection'), capability: 'canBooleanOperation', run: ({ store }) => store.selectionActions.booleanOperationSelected('INTERSECT') },
  { id: 'selection.booleanExclude', label: text('excludeSelection'), capability: 'canBooleanOperation', run: ({ store }) => store.selectionActions.booleanOperationSelected('EXCLUDE') },
  { id: 'selection.flatten', label: text('flattenSelection'), capability: 'canFlatten', run: ({ store }) => store.selectionActions.flattenSelected() },
  { id: 'selection.outlineText', label: text('outlineText'), capability: 'canOutlineText', run: ({ store }) => store.selectionActions.outlineTextSelected() },
  { id: 'selection.outlineStroke', label: text('outlineStroke'), capability: 'canOutlineStroke', run: ({ store }) => store.selectionActions.outlineStrokeSelected() },
  {
    id: 'selection.moveToPage',
    label: text('moveToPage'),
    capability: 'canMoveToPage',
    run: ({ store }) => {
      const pageId = otherPageId(store)
      if (pageId) store.structure.moveToPage(pageId)
    },
  },
  {
    id: 'selection.setOpacity',
    label: text('setOpacity'),
    capability: 'canSetOpacity',
    run: ({ store, opacityTarget }) => store.setOpacity(opacityTarget().value, opacityTarget().coalesceKey),
  },
  { id: 'view.zoom100', label: text('zoomTo100'), run: ({ store }) => store.zoomTo100() },
  { id: 'view.zoomFit', label: text('zoomToFit'), run: ({ store }) => store.zoomToFit() },
  { id: 'view.zoomSelection', label: text('zoomToSelection'), capability: 'canZoomToSelection', run: ({ store }) => store.zoomToSelection() },
]
