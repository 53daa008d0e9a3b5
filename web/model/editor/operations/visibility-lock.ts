// Hiding and locking layers; outside the undo history.
import { assertLibraryEditable, assertNodesEditable } from '../../graph/components/library-guard'
import type { StructureContext } from './structure-rules'

export function createVisibilityLockOperations(ctx: StructureContext) {
  const toggle = (field: 'visible' | 'locked') => (id: string): void => {
    const graph = ctx.graph
    const node = graph.getNode(id)
    if (!node) return
    assertLibraryEditable(graph, id)
    graph.updateNode(id, { [field]: !node[field] })
    // A hidden child leaves its auto-layout parent's flow.
    if (field === 'visible' && node.parentId) ctx.layoutNodeIn(graph, node.parentId)
    ctx.requestRender()
  }
  const toggleNodeVisibility = toggle('visible')
  const toggleNodeLock = toggle('locked')

  /** Every selected node flips on its own, so a mixed selection stays mixed. */
  const toggleEach = (toggle: (id: string) => void) => () => {
    const ids = [...ctx.state.selectedIds]
    assertNodesEditable(ctx.graph, ids)
    ids.forEach(toggle)
  }

  return {
    toggleNodeVisibility,
    toggleNodeLock,
    toggleVisibility: toggleEach(toggleNodeVisibility),
    toggleLock: toggleEach(toggleNodeLock),
  }
}
