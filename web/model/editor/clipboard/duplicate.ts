// Duplicating the selection: each top-level node's subtree copied beside it, 20 px right and down.
import { assertNodesEditable } from '../../graph/components/library-guard'
import { restoreSubtree, snapshotSubtree, type SubtreeSnapshot } from '../../graph/copying/subtree-snapshot'
import type { SceneNode } from '../../graph/nodes/node-types'
import { restoreSelection, topLevelNodes } from '../operations/structure-rules'
import type { ClipboardContext } from './clipboard-context'

export const PASTE_OFFSET = 20

export function createDuplication(ctx: ClipboardContext) {
  return {
    duplicateSelected(nodes: readonly SceneNode[]): void {
      const graph = ctx.graph
      const selection = [...ctx.state.selectedIds]
      const copies: SubtreeSnapshot[] = []
      const tops = topLevelNodes([...nodes])
      assertNodesEditable(graph, tops.map((node) => node.parentId ?? ctx.state.currentPageId))
      for (const node of tops) {
        const parentId = node.parentId ?? ctx.state.currentPageId
        const copy = graph.cloneTree(node.id, parentId, { name: `${node.name} copy`, x: node.x + PASTE_OFFSET, y: node.y + PASTE_OFFSET })
        if (copy) copies.push(snapshotSubtree(graph, copy.id))
      }
      if (copies.length === 0) return
      const ids = copies.map((snapshot) => snapshot[0]!.id)
      const select = () => ctx.setSelectedIds(new Set(ids))
      select()
      ctx.undo.push({
        label: 'Duplicate',
        forward: () => {
          for (const snapshot of copies) restoreSubtree(graph, snapshot, Number.MAX_SAFE_INTEGER)
          select()
          ctx.requestRender()
        },
        inverse: () => {
          for (const id of [...ids].reverse()) graph.deleteNode(id)
          restoreSelection(ctx, graph, selection)
          ctx.requestRender()
        },
      })
      ctx.requestRender()
    },
  }
}
