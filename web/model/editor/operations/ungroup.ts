// Ungrouping: a group's children take its place in the parent.
import { assertNodesEditable } from '../../graph/components/library-guard'
import { deepCopy } from '../../graph/copying/deep-copy'
import type { SceneNode } from '../../graph/nodes/node-types'
import { recreateNode } from './node-restore'
import { positionsOf, restoreSelection, writePositions, type StructureContext } from './structure-rules'

export function createUngroupOperations(ctx: StructureContext) {
  return {
    ungroupSelected(given: SceneNode | null | undefined): void {
      const graph = ctx.graph
      const group = given ? graph.getNode(given.id) : undefined
      if (group?.type !== 'GROUP') return
      const parentId = group.parentId ?? ctx.state.currentPageId
      const parent = graph.getNode(parentId)
      if (!parent) return
      const children = [...group.childIds]
      assertNodesEditable(graph, [parentId, group.id, ...children])
      const index = parent.childIds.indexOf(group.id)
      const positions = positionsOf(graph, children)
      const selection = [...ctx.state.selectedIds]
      const copy = deepCopy(group)
      const ungroup = () => {
        children.forEach((id, k) => {
          graph.reparentNode(id, parentId)
          graph.reorderChild(id, parentId, index + k)
        })
        graph.deleteNode(copy.id)
        for (const id of children) ctx.layoutNodeIn(graph, id)
        ctx.setSelectedIds(new Set(children))
      }
      ungroup()
      ctx.undo.push({
        label: 'Ungroup',
        forward: () => {
          ungroup()
          ctx.requestRender()
        },
        inverse: () => {
          recreateNode(graph, copy, parentId)
          graph.reorderChild(copy.id, parentId, index)
          for (const id of children) graph.reparentNode(id, copy.id)
          writePositions(graph, positions)
          ctx.layoutNodeIn(graph, copy.id)
          restoreSelection(ctx, graph, selection)
          ctx.requestRender()
        },
      })
      ctx.requestRender()
    },
  }
}
