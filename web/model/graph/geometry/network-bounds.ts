// Tight bounds of vector networks: vertices and the extremes of every cubic, never control points.
import type { Point, Rect } from '../nodes/basic-types'
import type { VectorNetwork } from '../nodes/vector-types'
import { boundsToRect, emptyBounds, extendBounds } from './bounds'

export interface Cubic {
  p0: Point
  cp1: Point
  cp2: Point
  p3: Point
}

const EPSILON = 1e-12

/** B(t) of the cubic. */
export function cubicPoint(cubic: Cubic, t: number): Point {
  const u = 1 - t
  const a = u * u * u
  const b = 3 * u * u * t
  const c = 3 * u * t * t
  const d = t * t * t
  return {
    x: a * cubic.p0.x + b * cubic.cp1.x + c * cubic.cp2.x + d * cubic.p3.x,
    y: a * cubic.p0.y + b * cubic.cp1.y + c * cubic.cp2.y + d * cubic.p3.y,
  }
}

/** The segment's control points: its vertices, each plus its tangent for the inner two. */
export function segmentCubic(network: VectorNetwork, index: number): Cubic | null {
  const segment = network.segments[index]
  const start = segment ? network.vertices[segment.start] : undefined
  const end = segment ? network.vertices[segment.end] : undefined
  if (!segment || !start || !end) return null
  return {
    p0: { x: start.x, y: start.y },
    cp1: { x: start.x + segment.tangentStart.x, y: start.y + segment.tangentStart.y },
    cp2: { x: end.x + segment.tangentEnd.x, y: end.y + segment.tangentEnd.y },
    p3: { x: end.x, y: end.y },
  }
}

/** Parameters strictly inside (0, 1) where one coordinate of the cubic has a zero derivative. */
export function cubicExtremaParams(z0: number, z1: number, z2: number, z3: number): number[] {
  const a = -z0 + 3 * z1 - 3 * z2 + z3
  const b = 2 * (z0 - 2 * z1 + z2)
  const c = z1 - z0
  const inside = (t: number) => t > 0 && t < 1
  if (Math.abs(a) < EPSILON) {
    if (Math.abs(b) <= EPSILON) return []
    const t = -c / b
    return inside(t) ? [t] : []
  }
  const disc = b * b - 4 * a * c
  if (disc < 0) return []
  const root = Math.sqrt(disc)
  const t1 = (-b + root) / (2 * a)
  const t2 = (-b - root) / (2 * a)
  const roots = inside(t1) ? [t1] : []
  if (inside(t2) && Math.abs(t2 - t1) > EPSILON) roots.push(t2)
  return roots
}

/** The box of the vertices and of every curve's extremes; (0, 0, 0, 0) without vertices. */
export function vectorNetworkBounds(network: VectorNetwork): Rect {
  if (network.vertices.length === 0) return { x: 0, y: 0, width: 0, height: 0 }
  const bounds = emptyBounds()
  for (const vertex of network.vertices) extendBounds(bounds, vertex.x, vertex.y)
  network.segments.forEach((_, index) => {
    const cubic = segmentCubic(network, index)
    if (!cubic) return
    const params = [
      ...cubicExtremaParams(cubic.p0.x, cubic.cp1.x, cubic.cp2.x, cubic.p3.x),
      ...cubicExtremaParams(cubic.p0.y, cubic.cp1.y, cubic.cp2.y, cubic.p3.y),
    ]
    for (const t of params) {
      const point = cubicPoint(cubic, t)
      extendBounds(bounds, point.x, point.y)
    }
  })
  return boundsToRect(bounds)
}
