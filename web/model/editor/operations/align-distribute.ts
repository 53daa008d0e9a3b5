// Aligning nodes to each other (or a lone node in its parent) and spacing them evenly.
import { assertNodesEditable } from '../../graph/components/library-guard'
import { invert } from '../../graph/geometry/matrix'
import type { SceneNode } from '../../graph/nodes/node-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import { absoluteGeometry, absoluteTransform } from '../../graph/tree/transform'
import { recordSnapshots, takeFields } from './arrangement-snapshots'
import type { Axis } from './flip-rotate'
import type { StructureContext } from './structure-rules'

export type Alignment = 'min' | 'center' | 'max'

function alignedStart(a: number, b: number, extent: number, alignment: Alignment): number {
  if (alignment === 'min') return a
  return alignment === 'center' ? (a + b) / 2 - extent / 2 : b - extent
}

/** Moves with its parent's frame: no parent, a parent without auto layout, or absolute positioning. */
function isFreelyPositioned(graph: SceneGraph, node: SceneNode): boolean {
  const parent = node.parentId ? graph.getNode(node.parentId) : undefined
  return !parent || parent.layoutMode === 'NONE' || node.layoutPositioning === 'ABSOLUTE'
}

export function createAlignDistributeOperations(ctx: StructureContext) {
  const existing = (graph: SceneGraph, ids: readonly string[]) => ids.flatMap((id) => graph.getNode(id) ?? [])

  /** Runs the move between two position snapshots and records it. */
  const arrange = (label: string, ids: readonly string[], nodes: readonly SceneNode[], move: () => void) => {
    const graph = ctx.graph
    const present = nodes.map((node) => node.id)
    assertNodesEditable(graph, present)
    const before = takeFields(graph, present, ['x', 'y'])
    move()
    recordSnapshots(ctx, graph, label, before, takeFields(graph, present, ['x', 'y']), true)
    for (const id of ids) if (graph.getNode(id)) ctx.layoutNodeIn(graph, id)
    ctx.requestRender()
  }

  const canDistributeNodes = (ids: readonly string[]): boolean => {
    const nodes = existing(ctx.graph, ids)
    return nodes.length >= 3 && nodes.every((node) => isFreelyPositioned(ctx.graph, node))
  }

  return {
    alignNodes(ids: readonly string[], axis: Axis, alignment: Alignment): void {
      const graph = ctx.graph
      const nodes = existing(graph, ids)
      const horizontal = axis === 'horizontal'
      const [lone] = nodes
      if (nodes.length === 1 && lone) {
        // A page has no size: aligning in it would throw the node to −width.
        const parent = lone.parentId ? graph.getNode(lone.parentId) : undefined
        if (!parent || parent.type === 'CANVAS') return
        arrange('Align', ids, nodes, () => {
          const start = alignedStart(0, horizontal ? parent.width : parent.height, horizontal ? lone.width : lone.height, alignment)
          graph.updateNode(lone.id, horizontal ? { x: start } : { y: start })
        })
        return
      }
      if (nodes.length === 0) return
      arrange('Align', ids, nodes, () => {
        const boxes = nodes.map((node) => ({ node, at: graph.getAbsolutePosition(node.id), parentAt: node.parentId ? graph.getAbsolutePosition(node.parentId) : { x: 0, y: 0 } }))
        const starts = boxes.map(({ at }) => (horizontal ? at.x : at.y))
        const ends = boxes.map(({ node, at }) => (horizontal ? at.x + node.width : at.y + node.height))
        const a = Math.min(...starts)
        const b = Math.max(...ends)
        for (const { node, parentAt } of boxes) {
          const target = alignedStart(a, b, horizontal ? node.width : node.height, alignment)
          graph.updateNode(node.id, horizontal ? { x: target - parentAt.x } : { y: target - parentAt.y })
        }
      })
    },

    canDistributeNodes,

    distributeNodes(ids: readonly string[], axis: Axis): void {
      if (!canDistributeNodes(ids)) return
      const graph = ctx.graph
      const nodes = existing(graph, ids)
      const horizontal = axis === 'horizontal'
      arrange('Distribute', ids, nodes, () => {
        const boxes = nodes
          .map((node) => {
            const box = absoluteGeometry(node, graph)
            return { node, start: horizontal ? box.boundX : box.boundY, extent: horizontal ? box.width : box.height }
          })
          .sort((p, q) => p.start - q.start || p.node.id.localeCompare(q.node.id))
        const first = boxes[0] as (typeof boxes)[number]
        const last = boxes[boxes.length - 1] as (typeof boxes)[number]
        const total = boxes.reduce((sum, box) => sum + box.extent, 0)
        const gap = (last.start + last.extent - first.start - total) / (boxes.length - 1)
        let cursor = first.start
        for (const { node, start, extent } of boxes) {
          const shift = cursor - start
          const parent = node.parentId ? graph.getNode(node.parentId) : undefined
          const inverse = parent ? invert(absoluteTransform(parent, graph)) : null
          // The shift is a direction: only the linear part of the parent's inverse applies.
          const [a = 1, b = 0, , c = 0, d = 1] = inverse ?? []
          const dx = horizontal ? a * shift : b * shift
          const dy = horizontal ? c * shift : d * shift
          graph.updateNode(node.id, { x: node.x + dx, y: node.y + dy })
          cursor += extent + gap
        }
      })
    },
  }
}
