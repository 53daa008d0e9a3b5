// Moving nodes into another parent or page, keeping their place on the canvas; outside the undo
// history (the drag that reparents records its own step).
import { assertNodesEditable } from '../../graph/components/library-guard'
import type { StructureContext } from './structure-rules'

export function createMoveOperations(ctx: StructureContext) {
  return {
    /** A section goes only into a page or another section. */
    reparentNodes(ids: readonly string[], newParentId: string): void {
      const graph = ctx.graph
      const target = graph.getNode(newParentId)
      const movable = ids.filter((id) => {
        const node = graph.getNode(id)
        return node !== undefined && !(node.type === 'SECTION' && target && target.type !== 'CANVAS' && target.type !== 'SECTION')
      })
      // Every node, its old parent and the target are checked before the first one moves.
      assertNodesEditable(graph, [newParentId, ...movable.flatMap((id) => [id, graph.getNode(id)?.parentId])])
      for (const id of movable) graph.reparentNode(id, newParentId)
      ctx.requestRender()
    },

    moveToPage(pageId: string): void {
      const graph = ctx.graph
      if (graph.getNode(pageId)?.type !== 'CANVAS') return
      const ids = [...ctx.state.selectedIds].filter((id) => graph.getNode(id))
      assertNodesEditable(graph, [pageId, ...ids.flatMap((id) => [id, graph.getNode(id)?.parentId])])
      for (const id of ids) graph.reparentNode(id, pageId)
      ctx.setSelectedIds(new Set())
      ctx.requestRender()
    },
  }
}
