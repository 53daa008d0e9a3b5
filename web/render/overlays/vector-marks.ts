// The small marks of point editing and the pen, in screen pixels: vertex circles, tangent lines ending in a
// diamond or a dot, and lines or cubics between points.
import type { Canvas, Paint } from 'canvaskit-wasm'
import type { Point } from '../../model/graph/nodes/basic-types'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { SELECTION_COLOR } from '../renderer/overlay-style'
import { fillWith, strokeWith, WHITE } from './overlay-paint'

const VERTEX_RADIUS = 3

/** A finite point read from a record, or null. */
export function pointOf(value: unknown): Point | null {
  const p = value as Partial<Point> | null | undefined
  return p && Number.isFinite(p.x) && Number.isFinite(p.y) ? { x: p.x!, y: p.y! } : null
}

export const isZero = (p: Point | null) => !p || (p.x === 0 && p.y === 0)

/** A line from a to b, or a cubic when control points are given. */
export function strokeSegment(r: CanvasRenderer, canvas: Canvas, a: Point, b: Point, paint: Paint, c1?: Point, c2?: Point): void {
  const builder = new r.ck.PathBuilder()
  builder.moveTo(a.x, a.y)
  if (c1 || c2) builder.cubicTo((c1 ?? a).x, (c1 ?? a).y, (c2 ?? b).x, (c2 ?? b).y, b.x, b.y)
  else builder.lineTo(b.x, b.y)
  const path = builder.detachAndDelete()
  canvas.drawPath(path, paint)
  path.delete()
}

export function drawVertex(r: CanvasRenderer, canvas: Canvas, p: Point, selected: boolean, radius = VERTEX_RADIUS): void {
  canvas.drawCircle(p.x, p.y, radius, fillWith(r, selected ? SELECTION_COLOR : WHITE))
  canvas.drawCircle(p.x, p.y, radius, strokeWith(r, SELECTION_COLOR))
}

export function drawDiamond(r: CanvasRenderer, canvas: Canvas, p: Point, half: number, fill: typeof WHITE, stroke: typeof WHITE, strokeWidth: number): void {
  const builder = new r.ck.PathBuilder()
  builder.addPolygon([p.x, p.y - half, p.x + half, p.y, p.x, p.y + half, p.x - half, p.y], true)
  const path = builder.detachAndDelete()
  canvas.drawPath(path, strokeWith(r, stroke, 1, strokeWidth))
  canvas.drawPath(path, fillWith(r, fill))
  path.delete()
}
