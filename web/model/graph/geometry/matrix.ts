import type { Point } from '../nodes/basic-types'

/** Row-major affine transform [a, b, tx, c, d, ty, 0, 0, 1]: (x, y) → (a·x + b·y + tx, c·x + d·y + ty). */
export type Matrix3x3 = number[]

export function identity(): Matrix3x3 {
  return [1, 0, 0, 0, 1, 0, 0, 0, 1]
}

function product(m: Matrix3x3, n: Matrix3x3): Matrix3x3 {
  const out = new Array<number>(9)
  for (let row = 0; row < 3; row++) {
    for (let col = 0; col < 3; col++) {
      out[row * 3 + col] =
        (m[row * 3] ?? 0) * (n[col] ?? 0) +
        (m[row * 3 + 1] ?? 0) * (n[3 + col] ?? 0) +
        (m[row * 3 + 2] ?? 0) * (n[6 + col] ?? 0)
    }
  }
  return out
}

/** m1·m2·…, left to right; the identity for none, a copy for one. */
export function multiply(...matrices: Matrix3x3[]): Matrix3x3 {
  let result = identity()
  for (const m of matrices) result = product(result, m)
  return result
}

export function translated(tx: number, ty: number): Matrix3x3 {
  return [1, 0, tx, 0, 1, ty, 0, 0, 1]
}

/** Rotation by `angle` radians about (cx, cy); clockwise on screen for positive angles (y points down). */
export function rotated(angle: number, cx = 0, cy = 0): Matrix3x3 {
  const cos = Math.cos(angle)
  const sin = Math.sin(angle)
  return [cos, -sin, sin * cy + (1 - cos) * cx, sin, cos, -sin * cx + (1 - cos) * cy, 0, 0, 1]
}

export function scaled(sx: number, sy: number, cx = 0, cy = 0): Matrix3x3 {
  return [sx, 0, cx - sx * cx, 0, sy, cy - sy * cy, 0, 0, 1]
}

/** The inverse by cofactors; null when the determinant is 0. */
export function invert(m: Matrix3x3): Matrix3x3 | null {
  const [a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0, h = 0, i = 0] = m
  const A = e * i - f * h
  const B = -(d * i - f * g)
  const C = d * h - e * g
  const det = a * A + b * B + c * C
  if (det === 0 || !Number.isFinite(det)) return null
  return [
    A / det,
    -(b * i - c * h) / det,
    (b * f - c * e) / det,
    B / det,
    (a * i - c * g) / det,
    -(a * f - c * d) / det,
    C / det,
    -(a * h - b * g) / det,
    (a * e - b * d) / det,
  ]
}

/** Maps a flat list [x0, y0, x1, y1, …]; each point is divided by its homogeneous w. */
export function mapPoints(m: Matrix3x3, points: readonly number[]): number[] {
  if (points.length % 2 !== 0) throw new Error('mapPoints requires even length [x,y,...].')
  const [a = 0, b = 0, tx = 0, c = 0, d = 0, ty = 0, p = 0, q = 0, r = 1] = m
  const out = new Array<number>(points.length)
  for (let k = 0; k < points.length; k += 2) {
    const x = points[k] ?? 0
    const y = points[k + 1] ?? 0
    const w = p * x + q * y + r
    out[k] = (a * x + b * y + tx) / w
    out[k + 1] = (c * x + d * y + ty) / w
  }
  return out
}

export function mapPoint(m: Matrix3x3, point: Point): Point {
  const [x = 0, y = 0] = mapPoints(m, [point.x, point.y])
  return { x, y }
}
