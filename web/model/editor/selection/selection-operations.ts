// The ordered selection, the node under a canvas point (inside the entered container when there is one),
// and entering and leaving containers.
import type { SceneNode } from '../../graph/nodes/node-types'
import { hitTest, hitTestDeep } from '../../graph/tree/hit-test'
import type { FlatTreeEntry } from '../../graph/tree/scene-graph'
import type { EditorContext } from '../editor-context'
import { getSelectedNode, getSelectedNodes } from '../operations/selection-actions'

type SelectionContext = Pick<EditorContext, 'state' | 'graph' | 'setSelectedIds' | 'getRenderer'>

export function createSelectionOperations(ctx: SelectionContext) {
  const { state } = ctx
  const pageChildIds = () => ctx.graph.getNode(state.currentPageId)?.childIds ?? []

  /** Additive toggles each id in turn: removed when selected, appended when not. */
  function select(ids: readonly string[], additive = false): void {
    if (!additive) return ctx.setSelectedIds(new Set(ids))
    const next = new Set(state.selectedIds)
    for (const id of ids) {
      if (next.has(id)) next.delete(id)
      else next.add(id)
    }
    ctx.setSelectedIds(next)
  }

  function validateEnteredContainer(): void {
    const id = state.enteredContainerId
    if (id !== null && !ctx.graph.getNode(id)) state.enteredContainerId = null
  }

  /** Nothing without a renderer: a headless core has no canvas to point at. */
  function hitTestAtPoint(x: number, y: number, deep = false): SceneNode | null {
    if (!ctx.getRenderer()) return null
    validateEnteredContainer()
    const scope = state.enteredContainerId ?? state.currentPageId
    return deep ? hitTestDeep(ctx.graph, x, y, scope) : hitTest(ctx.graph, x, y, scope)
  }

  function selectAtPoint(x: number, y: number): void {
    const hit = hitTestAtPoint(x, y)
    if (!hit) ctx.setSelectedIds(new Set())
    else if (!state.selectedIds.has(hit.id)) ctx.setSelectedIds(new Set([hit.id]))
  }

  function exitContainer(): void {
    const left = state.enteredContainerId
    if (left === null) return
    const parentId = ctx.graph.getNode(left)?.parentId ?? null
    state.enteredContainerId = parentId !== null && parentId !== state.currentPageId && ctx.graph.getNode(parentId) ? parentId : null
    ctx.setSelectedIds(new Set([left]))
  }

  return {
    select,
    clearSelection: () => ctx.setSelectedIds(new Set()),
    selectAll: () => ctx.setSelectedIds(new Set(pageChildIds())),
    selectInverse: () => ctx.setSelectedIds(new Set(pageChildIds().filter((id) => !state.selectedIds.has(id)))),
    getSelectedNodes: (): SceneNode[] => getSelectedNodes(ctx),
    getSelectedNode: (): SceneNode | null => getSelectedNode(ctx),
    getLayerTree: (): FlatTreeEntry[] => ctx.graph.flattenTree(state.currentPageId),
    hitTestAtPoint,
    selectAtPoint,
    enterContainer: (id: string) => void (state.enteredContainerId = id),
    exitContainer,
    validateEnteredContainer,
  }
}

export type SelectionOperations = ReturnType<typeof createSelectionOperations>
