// Deleting the selection: unlocked nodes without a selected ancestor, undone back into their places.
import { assertNodesEditable } from '../../graph/components/library-guard'
import { restoreSelection } from '../operations/structure-rules'
import type { ClipboardContext } from './clipboard-context'
import { parentsOf, recordRemoval, restoreRemoved } from './removed-subtrees'

function hasSelectedAncestor(ctx: ClipboardContext, id: string): boolean {
  const seen = new Set<string>()
  for (let parent = ctx.graph.getNode(id)?.parentId; parent && !seen.has(parent); parent = ctx.graph.getNode(parent)?.parentId) {
    if (ctx.state.selectedIds.has(parent)) return true
    seen.add(parent)
  }
  return false
}

export function createDeletion(ctx: ClipboardContext) {
  return {
    deleteSelected(): void {
      const graph = ctx.graph
      const selection = [...ctx.state.selectedIds]
      const ids = selection.filter((id) => {
        const node = graph.getNode(id)
        return node && !node.locked && !hasSelectedAncestor(ctx, id)
      })
      if (ids.length === 0) return
      const removed = ids.map((id) => recordRemoval(graph, id, ctx.state.currentPageId))
      const parents = parentsOf(removed)
      assertNodesEditable(graph, [...ids, ...parents])
      const remove = () => {
        for (const entry of removed) graph.deleteNode(entry.id)
        for (const parent of parents) ctx.runLayoutForNode(parent)
      }
      remove()
      ctx.undo.push({
        label: 'Delete',
        forward: () => {
          remove()
          ctx.setSelectedIds(new Set())
          ctx.requestRender()
        },
        inverse: () => {
          restoreRemoved(graph, removed)
          for (const parent of parents) ctx.runLayoutForNode(parent)
          restoreSelection(ctx, graph, selection)
          ctx.requestRender()
        },
      })
      ctx.setSelectedIds(new Set())
      ctx.requestRender()
    },
  }
}
