// The distances shown between the selection's box A and a hovered node's box B, as world-space lines.
import type { Rect } from '../../model/graph/nodes/basic-types'

export interface Gap {
  x1: number
  y1: number
  x2: number
  y2: number
  value: number
}

const right = (b: Rect) => b.x + b.width
const bottom = (b: Rect) => b.y + b.height
const inside = (a: Rect, b: Rect) => a.x >= b.x && a.y >= b.y && right(a) <= right(b) && bottom(a) <= bottom(b)

/** From the outer box's edges to the inner one's, along the inner box's centre lines. */
function enclosedGaps(inner: Rect, outer: Rect): Gap[] {
  const cx = inner.x + inner.width / 2
  const cy = inner.y + inner.height / 2
  return [
    { x1: outer.x, y1: cy, x2: inner.x, y2: cy, value: inner.x - outer.x },
    { x1: right(inner), y1: cy, x2: right(outer), y2: cy, value: right(outer) - right(inner) },
    { x1: cx, y1: outer.y, x2: cx, y2: inner.y, value: inner.y - outer.y },
    { x1: cx, y1: bottom(inner), x2: cx, y2: bottom(outer), value: bottom(outer) - bottom(inner) },
  ]
}

/** Where a gap line crosses the other axis: the middle of the overlap, else A's edge that faces B. */
function crossing(aStart: number, aEnd: number, bStart: number, bEnd: number): number {
  const start = Math.max(aStart, bStart)
  const end = Math.min(aEnd, bEnd)
  if (start <= end) return (start + end) / 2
  return bStart > aEnd ? aEnd : aStart
}

export function measurementGaps(a: Rect, b: Rect): Gap[] {
  const gaps = inside(a, b) ? enclosedGaps(a, b) : inside(b, a) ? enclosedGaps(b, a) : []
  if (gaps.length === 0) {
    const y = crossing(a.y, bottom(a), b.y, bottom(b))
    if (right(a) < b.x) gaps.push({ x1: right(a), y1: y, x2: b.x, y2: y, value: b.x - right(a) })
    else if (right(b) < a.x) gaps.push({ x1: right(b), y1: y, x2: a.x, y2: y, value: a.x - right(b) })
    const x = crossing(a.x, right(a), b.x, right(b))
    if (bottom(a) < b.y) gaps.push({ x1: x, y1: bottom(a), x2: x, y2: b.y, value: b.y - bottom(a) })
    else if (bottom(b) < a.y) gaps.push({ x1: x, y1: bottom(b), x2: x, y2: a.y, value: a.y - bottom(b) })
  }
  return gaps.filter((gap) => gap.value > 0)
}
