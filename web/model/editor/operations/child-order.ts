// Moving one child to a position among a parent's children, with undo.
import { assertNodesEditable } from '../../graph/components/library-guard'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { StructureContext } from './structure-rules'

interface Spot {
  parentId: string
  index: number
  x: number
  y: number
}

export function createChildOrderOperations(ctx: StructureContext) {
  /** Where the node stands now; null when it does not exist. */
  const spotOf = (graph: SceneGraph, id: string): Spot | null => {
    const node = graph.getNode(id)
    if (!node) return null
    const parentId = node.parentId ?? ctx.state.currentPageId
    return { parentId, index: graph.getNode(parentId)?.childIds.indexOf(id) ?? -1, x: node.x, y: node.y }
  }

  const moveBack = (graph: SceneGraph, id: string, spot: Spot) => {
    graph.reorderChild(id, spot.parentId, Math.max(0, spot.index))
    graph.updateNode(id, { x: spot.x, y: spot.y })
  }

  const layBothOut = (graph: SceneGraph, parentId: string, oldParentId: string) => {
    ctx.layoutNodeIn(graph, parentId)
    if (oldParentId !== parentId) ctx.layoutNodeIn(graph, oldParentId)
  }

  /** Applies the move and records it; undo puts the node back at its old place and lays both parents out. */
  const recordReorder = (graph: SceneGraph, id: string, parentId: string, old: Spot, apply: () => void) => {
    apply()
    ctx.undo.push({
      label: 'Reorder',
      forward: () => {
        apply()
        ctx.requestRender()
      },
      inverse: () => {
        moveBack(graph, id, old)
        layBothOut(graph, old.parentId, parentId)
        ctx.requestRender()
      },
    })
    ctx.requestRender()
  }

  return {
    /** Into an auto-layout parent only; a node that changes parent keeps its place on the canvas until layout runs. */
    reorderInAutoLayout(id: string, parentId: string, index: number): void {
      const graph = ctx.graph
      const target = graph.getNode(parentId)
      if (!target || target.layoutMode === 'NONE') return
      const old = spotOf(graph, id)
      if (!old) return
      assertNodesEditable(graph, [id, parentId, old.parentId])
      const apply = () => {
        const node = graph.getNode(id)
        if (!node) return
        if (node.parentId !== parentId) {
          const at = graph.getAbsolutePosition(id)
          const origin = graph.getAbsolutePosition(parentId)
          graph.updateNode(id, { x: at.x - origin.x, y: at.y - origin.y })
        }
        graph.reorderChild(id, parentId, index)
        ctx.layoutNodeIn(graph, parentId)
      }
      recordReorder(graph, id, parentId, old, apply)
    },

    reorderChildWithUndo(id: string, parentId: string, index: number): void {
      const graph = ctx.graph
      const old = spotOf(graph, id)
      if (!old || !graph.getNode(parentId)) return
      assertNodesEditable(graph, [id, parentId, old.parentId])
      recordReorder(graph, id, parentId, old, () => {
        graph.reorderChild(id, parentId, index)
        layBothOut(graph, parentId, old.parentId)
      })
    },
  }
}
