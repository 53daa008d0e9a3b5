// The handles at a vertex and how one handle's partner follows it.
import type { Point } from '../nodes/basic-types'
import type { HandleMirroring, VectorNetwork } from '../nodes/vector-types'

export type TangentField = 'tangentStart' | 'tangentEnd'

export interface TangentSlot {
  segmentIndex: number
  tangentField: TangentField
}

export interface VertexTangentSlot extends TangentSlot {
  /** The vertex at the segment's other end. */
  neighborIndex: number
}

/** The opposite handle for the mirroring; null for NONE. ANGLE keeps the given length (else the handle's own). */
export function mirrorTangent(tangent: Point, mirroring: HandleMirroring, length?: number): Point | null {
  if (mirroring === 'NONE') return null
  if (mirroring === 'ANGLE_AND_LENGTH') return { x: -tangent.x, y: -tangent.y }
  const own = Math.hypot(tangent.x, tangent.y)
  if (own < 1e-9) return { x: 0, y: 0 }
  const scale = (length ?? own) / own
  return { x: -tangent.x * scale, y: -tangent.y * scale }
}

/** The first slot at the vertex on another segment: a start before an end of the same segment. */
export function otherTangentAt(network: VectorNetwork, vertexIndex: number, skipSegment: number): TangentSlot | null {
  for (let segmentIndex = 0; segmentIndex < network.segments.length; segmentIndex++) {
    const segment = network.segments[segmentIndex]!
    if (segmentIndex === skipSegment) continue
    if (segment.start === vertexIndex) return { segmentIndex, tangentField: 'tangentStart' }
    if (segment.end === vertexIndex) return { segmentIndex, tangentField: 'tangentEnd' }
  }
  return null
}

export function tangentSlotsAt(network: VectorNetwork, vertexIndex: number): VertexTangentSlot[] {
  const slots: VertexTangentSlot[] = []
  network.segments.forEach((segment, segmentIndex) => {
    if (segment.start === vertexIndex) slots.push({ segmentIndex, tangentField: 'tangentStart', neighborIndex: segment.end })
    if (segment.end === vertexIndex) slots.push({ segmentIndex, tangentField: 'tangentEnd', neighborIndex: segment.start })
  })
  return slots
}
