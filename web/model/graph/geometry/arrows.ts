// Arrowheads at the open ends of paths and lines, and how far they reach past the outline.
import type { Point } from '../nodes/basic-types'
import type { Stroke, StrokeCap } from '../nodes/paint-types'
import type { VectorNetwork } from '../nodes/vector-types'

export interface ArrowEnd {
  x: number
  y: number
  /** Radians; the direction the arrow points, outward along the path. */
  angle: number
  cap: 'ARROW_LINES' | 'ARROW_EQUILATERAL'
}

/** Arrowhead length in multiples of the stroke weight. */
export const ARROW_SIZE_FACTOR = 4
export const ARROW_LINE_HALF_ANGLE = Math.PI / 6
/** How far an arrowhead may reach past the outline, in multiples of the stroke weight. */
export const ARROW_EXTENT_FACTOR = 4.5
/** A tangent whose |x| and |y| are both at most this counts as zero for arrow directions. */
export const STRAIGHT_TANGENT_TOLERANCE = 0.001

export function isArrowCap(cap: unknown): cap is ArrowEnd['cap'] {
  return cap === 'ARROW_LINES' || cap === 'ARROW_EQUILATERAL'
}

/** Arrow ends at the open ends of the network (vertices touched by exactly one segment end). */
export function arrowCapEnds(network: VectorNetwork, nodeCap: StrokeCap): ArrowEnd[] {
  const touches = new Array<number>(network.vertices.length).fill(0)
  for (const segment of network.segments) {
    touches[segment.start] = (touches[segment.start] ?? 0) + 1
    touches[segment.end] = (touches[segment.end] ?? 0) + 1
  }
  const ends: ArrowEnd[] = []
  const consider = (vertexIndex: number, tangent: Point | undefined, otherIndex: number): void => {
    const vertex = network.vertices[vertexIndex]
    if (!vertex || touches[vertexIndex] !== 1) return
    const cap = vertex.strokeCap ?? nodeCap
    if (!isArrowCap(cap)) return
    const curved =
      tangent && (Math.abs(tangent.x) > STRAIGHT_TANGENT_TOLERANCE || Math.abs(tangent.y) > STRAIGHT_TANGENT_TOLERANCE)
    const other = network.vertices[otherIndex]
    const reference = curved ? { x: vertex.x + tangent.x, y: vertex.y + tangent.y } : other
    if (!reference) return
    const dx = vertex.x - reference.x
    const dy = vertex.y - reference.y
    if (dx === 0 && dy === 0) return
    ends.push({ x: vertex.x, y: vertex.y, angle: Math.atan2(dy, dx), cap })
  }
  for (const segment of network.segments) {
    consider(segment.start, segment.tangentStart, segment.end)
    consider(segment.end, segment.tangentEnd, segment.start)
  }
  return ends
}

/** The two arrow ends of a line from (0, 0) to (dx, dy). */
export function lineArrowEnds(dx: number, dy: number, cap: StrokeCap): ArrowEnd[] {
  if (!isArrowCap(cap) || (dx === 0 && dy === 0)) return []
  return [
    { x: 0, y: 0, angle: Math.atan2(-dy, -dx), cap },
    { x: dx, y: dy, angle: Math.atan2(dy, dx), cap },
  ]
}

/** The tip and the two base corners of a filled equilateral arrowhead with sides 4 × the stroke weight. */
export function arrowHeadTriangle(tipX: number, tipY: number, angle: number, weight: number): Point[] {
  const half = (ARROW_SIZE_FACTOR / 2) * weight
  const height = half * Math.sqrt(3)
  const baseX = tipX - height * Math.cos(angle)
  const baseY = tipY - height * Math.sin(angle)
  const px = -Math.sin(angle) * half
  const py = Math.cos(angle) * half
  return [
    { x: tipX, y: tipY },
    { x: baseX - px, y: baseY - py },
    { x: baseX + px, y: baseY + py },
  ]
}

/** The two strokes of an open arrowhead, each 4 × the stroke weight long. */
export function arrowHeadLines(tipX: number, tipY: number, angle: number, weight: number): { from: Point; to: Point }[] {
  const length = ARROW_SIZE_FACTOR * weight
  return [angle + Math.PI - ARROW_LINE_HALF_ANGLE, angle + Math.PI + ARROW_LINE_HALF_ANGLE].map((a) => ({
    from: { x: tipX, y: tipY },
    to: { x: tipX + length * Math.cos(a), y: tipY + length * Math.sin(a) },
  }))
}

/** The largest 4.5 × weight among visible strokes that may carry arrowheads; 0 when none does. */
export function arrowCapExtent(strokes: readonly Stroke[], nodeCap: StrokeCap, network: VectorNetwork | null): number {
  const networkHasArrows = network?.vertices.some((vertex) => isArrowCap(vertex.strokeCap)) ?? false
  let extent = 0
  for (const stroke of strokes) {
    if (!stroke.visible) continue
    if (networkHasArrows || isArrowCap(stroke.cap ?? nodeCap)) extent = Math.max(extent, ARROW_EXTENT_FACTOR * stroke.weight)
  }
  return extent
}
