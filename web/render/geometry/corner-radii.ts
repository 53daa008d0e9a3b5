// Corner radii of a box limited so that neighbouring corners never overlap, and the smoothed-corner outline.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { PathCommand } from './path-commands'

/** Radii in the order top-left, top-right, bottom-right, bottom-left. */
export type CornerRadii = [number, number, number, number]

export interface LimitedCorner {
  radius: number
  budget: number
}

type Corners = Pick<SceneNode, 'cornerRadius' | 'independentCorners' | 'topLeftRadius' | 'topRightRadius' | 'bottomRightRadius' | 'bottomLeftRadius'>

const positive = (value: number) => (Number.isFinite(value) && value > 0 ? value : 0)

export function nodeCornerRadii(node: Corners): CornerRadii {
  if (!node.independentCorners) {
    const radius = positive(node.cornerRadius)
    return [radius, radius, radius, radius]
  }
  return [positive(node.topLeftRadius), positive(node.topRightRadius), positive(node.bottomRightRadius), positive(node.bottomLeftRadius)]
}

/** Asked for every box of every frame, so read without building the list of radii. */
export function hasCornerRadius(node: Corners): boolean {
  if (!node.independentCorners) return positive(node.cornerRadius) > 0
  return positive(node.topLeftRadius) > 0 || positive(node.topRightRadius) > 0 || positive(node.bottomRightRadius) > 0 || positive(node.bottomLeftRadius) > 0
}

// For each corner: its neighbour along the width and its neighbour along the height.
const NEIGHBOURS: readonly [number, number][] = [
  [1, 3],
  [0, 2],
  [3, 1],
  [2, 0],
]

/** Each corner's radius and budget (how far along its sides it may reach) in a width × height box. */
export function limitCornerRadii(radii: CornerRadii, width: number, height: number): LimitedCorner[] {
  const short = Math.max(0, Math.min(width, height))
  if (radii.every((radius) => radius === radii[0])) {
    return radii.map((radius) => ({ radius: Math.min(radius, short / 2), budget: short / 2 }))
  }
  const order = [0, 1, 2, 3].sort((a, b) => radii[b]! - radii[a]! || a - b)
  const budgets: (number | undefined)[] = [undefined, undefined, undefined, undefined]
  const result: LimitedCorner[] = radii.map((radius) => ({ radius, budget: 0 }))
  for (const corner of order) {
    const radius = radii[corner]!
    const [alongWidth, alongHeight] = NEIGHBOURS[corner]!
    const limit = (neighbour: number, side: number) => {
      const other = radii[neighbour]!
      if (radius === 0 && other === 0) return 0
      const taken = budgets[neighbour]
      if (taken !== undefined) return Math.max(0, side - taken)
      return (radius / (radius + other)) * side
    }
    const budget = Math.min(limit(alongWidth, width), limit(alongHeight, height))
    budgets[corner] = budget
    result[corner] = { radius: Math.min(radius, budget), budget }
  }
  return result
}

const toRadians = (degrees: number) => (degrees * Math.PI) / 180

interface CornerShape {
  p: number
  a: number
  b: number
  c: number
  d: number
  arc: number
  radius: number
}

/** The smoothed profile of one corner: a cubic, a circular arc and the mirrored cubic, spanning p along each side. */
export function cornerShape({ radius, budget }: LimitedCorner, smoothing: number): CornerShape {
  let xi = Math.min(1, Math.max(0, Number.isFinite(smoothing) ? smoothing : 0))
  let p = (1 + xi) * radius
  if (radius > 0) {
    xi = Math.max(0, Math.min(xi, budget / radius - 1))
    p = Math.min(p, budget)
  }
  const theta = 90 * (1 - xi)
  const arc = Math.sin(toRadians(theta / 2)) * radius * Math.SQRT2
  const phi = (90 - theta) / 2
  const t = radius * Math.tan(toRadians(phi / 2))
  const c = t * Math.cos(toRadians(45 * xi))
  const d = c * Math.tan(toRadians(45 * xi))
  const b = (p - arc - c - d) / 3
  return { p, a: 2 * b, b, c, d, arc, radius }
}

export type OutlineCommand = PathCommand | { op: 'arc'; radius: number; x: number; y: number }

export interface Box {
  left: number
  top: number
  right: number
  bottom: number
}

/**
 * The outline of a box with smoothed corners, clockwise from the top edge; `arc` adds a clockwise circular arc
 * of the given radius to a point. A corner of radius 0 is a plain join.
 */
export function smoothedRectCommands(box: Box, corners: LimitedCorner[], smoothing: number): OutlineCommand[] {
  const shapes = corners.map((corner) => cornerShape(corner, smoothing))
  // Corner points and the direction of travel into and out of each corner.
  const points = [
    [box.left, box.top, 0, -1, 1, 0],
    [box.right, box.top, 1, 0, 0, 1],
    [box.right, box.bottom, 0, 1, -1, 0],
    [box.left, box.bottom, -1, 0, 0, -1],
  ] as const
  const out: OutlineCommand[] = []
  const topRight = shapes[1]!
  out.push({ op: 'move', x: box.right - topRight.p, y: box.top })
  for (const k of [1, 2, 3, 0]) {
    const [kx, ky, ux, uy, wx, wy] = points[k]!
    const s = shapes[k]!
    if (s.radius <= 0) {
      out.push({ op: 'line', x: kx, y: ky })
      continue
    }
    const at = (alongU: number, alongW: number) => ({ x: kx + ux * alongU + wx * alongW, y: ky + uy * alongU + wy * alongW })
    const start = at(-s.p, 0)
    out.push({ op: 'line', x: start.x, y: start.y })
    const c1 = at(-s.p + s.a, 0)
    const c2 = at(-s.p + s.a + s.b, 0)
    const e1 = at(-s.p + s.a + s.b + s.c, s.d)
    out.push({ op: 'cubic', x1: c1.x, y1: c1.y, x2: c2.x, y2: c2.y, x: e1.x, y: e1.y })
    const e2 = at(-s.d, s.d + s.arc)
    out.push({ op: 'arc', radius: s.radius, x: e2.x, y: e2.y })
    const c3 = at(0, s.p - s.a - s.b)
    const c4 = at(0, s.p - s.a)
    const end = at(0, s.p)
    out.push({ op: 'cubic', x1: c3.x, y1: c3.y, x2: c4.x, y2: c4.y, x: end.x, y: end.y })
  }
  out.push({ op: 'close' })
  return out
}
