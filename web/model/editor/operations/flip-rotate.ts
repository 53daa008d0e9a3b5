// Mirroring and turning nodes about their own centres.
import { assertNodesEditable } from '../../graph/components/library-guard'
import { recordSnapshots, takeFields } from './arrangement-snapshots'
import type { StructureContext } from './structure-rules'

export type Axis = 'horizontal' | 'vertical'

/** Degrees in 0 ≤ r < 360. */
export function normalizeRotation(degrees: number): number {
  return ((degrees % 360) + 360) % 360
}

export function createFlipRotateOperations(ctx: StructureContext) {
  return {
    flipNodes(ids: readonly string[], axis: Axis): void {
      const graph = ctx.graph
      const present = ids.filter((id) => graph.getNode(id))
      if (present.length === 0) return
      assertNodesEditable(graph, present)
      const before = takeFields(graph, present, ['flipX', 'flipY'])
      for (const id of present) {
        const node = graph.getNode(id)
        if (node) graph.updateNode(id, axis === 'horizontal' ? { flipX: !node.flipX } : { flipY: !node.flipY })
      }
      recordSnapshots(ctx, graph, 'Flip', before, takeFields(graph, present, ['flipX', 'flipY']), false)
      ctx.requestRender()
    },

    rotateNodes(ids: readonly string[], degrees: number): void {
      const graph = ctx.graph
      const present = ids.filter((id) => graph.getNode(id))
      if (present.length === 0 || !Number.isFinite(degrees)) return
      assertNodesEditable(graph, present)
      const before = takeFields(graph, present, ['rotation'])
      for (const id of present) {
        const node = graph.getNode(id)
        if (node) graph.updateNode(id, { rotation: normalizeRotation(node.rotation + degrees) })
      }
      recordSnapshots(ctx, graph, 'Rotate', before, takeFields(graph, present, ['rotation']), false)
      ctx.requestRender()
    },
  }
}
