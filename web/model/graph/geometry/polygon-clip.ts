import type { Point } from '../nodes/basic-types'

/** The cross product (b − a) × (c − a): its sign tells on which side of a→b the point c lies. */
export function orientation(a: Point, b: Point, c: Point): number {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)
}

/** Where the lines a–b and c–d cross; `a` itself when they are parallel. */
export function lineIntersection(a: Point, b: Point, c: Point, d: Point): Point {
  const denominator = (a.x - b.x) * (c.y - d.y) - (a.y - b.y) * (c.x - d.x)
  if (denominator === 0) return { x: a.x, y: a.y }
  const t = ((a.x - c.x) * (c.y - d.y) - (a.y - c.y) * (c.x - d.x)) / denominator
  return { x: a.x + t * (b.x - a.x), y: a.y + t * (b.y - a.y) }
}

/** The part of `subject` inside the convex `clip` polygon (Sutherland–Hodgman); null when nothing remains. */
export function clipConvexPolygon(subject: readonly Point[], clip: readonly Point[]): Point[] | null {
  if (clip.length < 3) return [...subject]
  const centroid = {
    x: clip.reduce((sum, p) => sum + p.x, 0) / clip.length,
    y: clip.reduce((sum, p) => sum + p.y, 0) / clip.length,
  }
  let output = [...subject]
  for (let i = 0; i < clip.length && output.length > 0; i++) {
    const a = clip[i] as Point
    const b = clip[(i + 1) % clip.length] as Point
    const insideSign = Math.sign(orientation(a, b, centroid))
    const inside = (p: Point): boolean => {
      const side = Math.sign(orientation(a, b, p))
      return side === 0 || side === insideSign
    }
    const input = output
    output = []
    input.forEach((point, k) => {
      const previous = input[(k + input.length - 1) % input.length] as Point
      if (inside(point)) {
        if (!inside(previous)) output.push(lineIntersection(previous, point, a, b))
        output.push(point)
      } else if (inside(previous)) {
        output.push(lineIntersection(previous, point, a, b))
      }
    })
  }
  return output.length > 0 ? output : null
}
