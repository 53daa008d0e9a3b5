// The structure operations bound to the current selection, as the menus, keys and panels call them.
import { deepCopy } from '../../graph/copying/deep-copy'
import type { SceneNode } from '../../graph/nodes/node-types'
import type { EditorContext } from '../editor-context'
import type { BooleanOperationType } from './boolean-operation'
import type { StructureOperations } from './structure-operations'

/** Copies of the selected nodes that exist, in selection order. */
export function getSelectedNodes(ctx: Pick<EditorContext, 'graph' | 'state'>): SceneNode[] {
  return [...ctx.state.selectedIds].flatMap((id) => {
    const node = ctx.graph.getNode(id)
    return node ? [deepCopy(node)] : []
  })
}

/** The selected node when exactly one is selected. */
export function getSelectedNode(ctx: Pick<EditorContext, 'graph' | 'state'>): SceneNode | null {
  return ctx.state.selectedIds.size === 1 ? (getSelectedNodes(ctx)[0] ?? null) : null
}

export function createSelectionActions(ctx: Pick<EditorContext, 'graph' | 'state'>, structure: StructureOperations) {
  const selected = () => getSelectedNodes(ctx)
  return {
    groupSelected: () => structure.groupSelected(selected()),
    frameSelection: () => structure.frameSelection(selected()),
    wrapInAutoLayout: () => structure.wrapInAutoLayout(selected()),
    booleanOperationSelected: (operation: BooleanOperationType) => structure.booleanOperationSelected(selected(), operation),
    flattenSelected: () => structure.flattenSelected(selected()),
    outlineTextSelected: () => structure.outlineTextSelected(selected()),
    outlineStrokeSelected: () => structure.outlineStrokeSelected(selected()),
    ungroupSelected: () => structure.ungroupSelected(getSelectedNode(ctx)),
  }
}

export type SelectionActions = ReturnType<typeof createSelectionActions>
