// What a point in canvas coordinates touches in the edited network: a visible handle or a vertex.
import type { NodeEditState } from '../../model/editor/vectors/node-edit-state'
import type { TangentField } from '../../model/graph/vector/tangent-slots'
import { handleVertices } from '../../render/overlays/draw-node-edit'

export const VERTEX_HIT_PIXELS = 8
export const HANDLE_HIT_PIXELS = 6
export const ENDPOINT_JOIN_PIXELS = 8

export interface HandleHit {
  segmentIndex: number
  tangentField: TangentField
  vertexIndex: number
}

/** The first shown handle (segment order, start before end) within the radius; zero tangents have none. */
export function handleAt(edit: NodeEditState, x: number, y: number, zoom: number): HandleHit | null {
  const shown = handleVertices(edit.segments, new Set(edit.selectedVertexIndices), new Set(edit.selectedHandles))
  const radius = HANDLE_HIT_PIXELS / zoom
  for (let segmentIndex = 0; segmentIndex < edit.segments.length; segmentIndex++) {
    const segment = edit.segments[segmentIndex]!
    for (const [tangentField, vertexIndex] of [['tangentStart', segment.start], ['tangentEnd', segment.end]] as const) {
      const tangent = segment[tangentField]
      const vertex = edit.vertices[vertexIndex]
      if (!shown.has(vertexIndex) || !vertex || (tangent.x === 0 && tangent.y === 0)) continue
      if (Math.hypot(vertex.x + tangent.x - x, vertex.y + tangent.y - y) <= radius) return { segmentIndex, tangentField, vertexIndex }
    }
  }
  return null
}

/** The first vertex (index order) within the radius, or -1. */
export function vertexAt(edit: Pick<NodeEditState, 'vertices'>, x: number, y: number, radius: number, skip = -1): number {
  return edit.vertices.findIndex((v, k) => k !== skip && Math.hypot(v.x - x, v.y - y) <= radius)
}

/** The segments touching the vertex. */
export const segmentCountAt = (edit: Pick<NodeEditState, 'segments'>, vertexIndex: number) =>
  edit.segments.filter((s) => s.start === vertexIndex || s.end === vertexIndex).length
