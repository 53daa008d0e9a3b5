// The pen's path so far, the rubber band to the pointer (or to the first point while closing), the tangents
// with their dots and every placed point, in screen pixels from world-space pen state.
import type { Canvas } from 'canvaskit-wasm'
import type { Point } from '../../model/graph/nodes/basic-types'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { SELECTION_COLOR } from '../renderer/overlay-style'
import type { ScreenView } from './overlay-geometry'
import { BLACK, fillWith, strokeWith, WHITE } from './overlay-paint'
import { drawVertex, isZero, pointOf, strokeSegment } from './vector-marks'

const PATH_GREY = { r: 0.698, g: 0.698, b: 0.698 }
const DOT_RADIUS = 2.5

const plus = (a: Point, b: Point) => ({ x: a.x + b.x, y: a.y + b.y })

export function drawPenOverlay(r: CanvasRenderer, canvas: Canvas, view: ScreenView, pen: Record<string, unknown>, cursor: Point | null): void {
  const vertices = (Array.isArray(pen.vertices) ? pen.vertices : []).map(pointOf)
  if (vertices.length === 0 || vertices.some((v) => !v)) return
  const world = vertices as Point[]
  const screen = (p: Point) => ({ x: p.x * view.zoom + view.panX, y: p.y * view.zoom + view.panY })
  const pathLike = (a: Point, b: Point, c1?: Point, c2?: Point) => {
    const [sa, sb, s1, s2] = [screen(a), screen(b), c1 && screen(c1), c2 && screen(c2)]
    strokeSegment(r, canvas, sa, sb, strokeWith(r, BLACK, 1, 2), s1, s2)
    strokeSegment(r, canvas, sa, sb, strokeWith(r, PATH_GREY), s1, s2)
  }
  const tangentLine = (from: Point, tangent: Point) => {
    const [a, b] = [screen(from), screen(plus(from, tangent))]
    strokeSegment(r, canvas, a, b, strokeWith(r, SELECTION_COLOR, 0.5))
    canvas.drawCircle(b.x, b.y, DOT_RADIUS, fillWith(r, WHITE))
    canvas.drawCircle(b.x, b.y, DOT_RADIUS, strokeWith(r, SELECTION_COLOR))
  }
  const segments = Array.isArray(pen.segments) ? (pen.segments as Record<string, unknown>[]) : []
  const ends: [Point, Point][] = []
  for (const segment of segments) {
    const [a, b] = [world[Number(segment.start)], world[Number(segment.end)]]
    if (!a || !b) continue
    const [t1, t2] = [pointOf(segment.tangentStart), pointOf(segment.tangentEnd)]
    const curved = !isZero(t1) || !isZero(t2)
    pathLike(a, b, curved ? plus(a, t1 ?? { x: 0, y: 0 }) : undefined, curved ? plus(b, t2 ?? { x: 0, y: 0 }) : undefined)
    if (t1 && !isZero(t1)) ends.push([a, t1])
    if (t2 && !isZero(t2)) ends.push([b, t2])
  }
  const last = world[world.length - 1]!
  const drag = pointOf(pen.dragTangent)
  if (pen.pendingClose && world.length > 2) pathLike(last, world[0]!, drag ? last : undefined, drag ? plus(world[0]!, drag) : undefined)
  else if (cursor) pathLike(last, cursor, drag ? plus(last, drag) : undefined, drag ? cursor : undefined)
  for (const [from, tangent] of ends) tangentLine(from, tangent)
  if (drag && !isZero(drag)) {
    tangentLine(last, drag)
    tangentLine(last, pointOf(pen.oppositeDragTangent) ?? { x: -drag.x, y: -drag.y })
  }
  world.forEach((p, k) => drawVertex(r, canvas, screen(p), false, k === 0 && pen.closingToFirst ? 5 : 3))
}
