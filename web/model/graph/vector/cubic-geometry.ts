// Points on segments: subdivision, nearest points and the hit test of a network's segments.
import type { Point } from '../nodes/basic-types'
import type { VectorNetwork, VectorSegment } from '../nodes/vector-types'
import { cubicPoint, segmentCubic, type Cubic } from '../geometry/network-bounds'

export interface NearestPoint {
  t: number
  x: number
  y: number
  distance: number
}

export interface SegmentHit extends NearestPoint {
  segmentIndex: number
}

const lerp = (a: Point, b: Point, t: number): Point => ({ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t })

/** De Casteljau halves at t; both share the point B(t). */
export function splitCubic(cubic: Cubic, t: number): { left: Cubic; right: Cubic } {
  const ab = lerp(cubic.p0, cubic.cp1, t)
  const bc = lerp(cubic.cp1, cubic.cp2, t)
  const cd = lerp(cubic.cp2, cubic.p3, t)
  const abc = lerp(ab, bc, t)
  const bcd = lerp(bc, cd, t)
  const mid = lerp(abc, bcd, t)
  return {
    left: { p0: { ...cubic.p0 }, cp1: ab, cp2: abc, p3: mid },
    right: { p0: { ...mid }, cp1: bcd, cp2: cd, p3: { ...cubic.p3 } },
  }
}

/** Exactly zero tangents: a segment with any tangent is a curve even when it lies on its chord. */
export function isStraightSegment(segment: VectorSegment): boolean {
  return segment.tangentStart.x === 0 && segment.tangentStart.y === 0 && segment.tangentEnd.x === 0 && segment.tangentEnd.y === 0
}

const squared = (p: Point, q: Point) => (p.x - q.x) ** 2 + (p.y - q.y) ** 2

/** A coarse pass over n + 1 samples, then five narrowing passes of five samples around the best. */
export function nearestPointOnCubic(point: Point, cubic: Cubic, samples = 64): NearestPoint {
  let best = 0
  let bestDistance = Infinity
  const consider = (t: number) => {
    const d = squared(cubicPoint(cubic, t), point)
    if (d < bestDistance) {
      bestDistance = d
      best = t
    }
  }
  for (let i = 0; i <= samples; i++) consider(i / samples)
  let lo = Math.max(0, best - 1 / samples)
  let hi = Math.min(1, best + 1 / samples)
  for (let pass = 0; pass < 5; pass++) {
    const step = (hi - lo) / 4
    for (let k = 0; k <= 4; k++) consider(lo + k * step)
    lo = Math.max(0, best - step)
    hi = Math.min(1, best + step)
  }
  const at = cubicPoint(cubic, best)
  return { t: best, x: at.x, y: at.y, distance: Math.sqrt(bestDistance) }
}

export function nearestPointOnLine(point: Point, a: Point, b: Point): NearestPoint {
  const dx = b.x - a.x
  const dy = b.y - a.y
  const length = dx * dx + dy * dy
  const t = length < 1e-12 ? 0 : Math.min(1, Math.max(0, ((point.x - a.x) * dx + (point.y - a.y) * dy) / length))
  const x = a.x + t * dx
  const y = a.y + t * dy
  return { t, x, y, distance: Math.hypot(point.x - x, point.y - y) }
}

/** The closest segment within the distance; the lower index wins a tie. */
export function hitTestSegments(point: Point, network: VectorNetwork, maxDistance: number): SegmentHit | null {
  let hit: SegmentHit | null = null
  network.segments.forEach((segment, segmentIndex) => {
    const cubic = segmentCubic(network, segmentIndex)
    if (!cubic) return
    const nearest = isStraightSegment(segment) ? nearestPointOnLine(point, cubic.p0, cubic.p3) : nearestPointOnCubic(point, cubic)
    if (nearest.distance <= maxDistance && (!hit || nearest.distance < hit.distance)) hit = { ...nearest, segmentIndex }
  })
  return hit
}
