// The activity marks: rounded outlines a little outside each marked node, turned with it.
import type { Canvas } from 'canvaskit-wasm'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { AI_ACTIVE_COLOR, AI_DONE_COLOR, FLASH_COLOR } from '../renderer/overlay-style'
import type { ActivityMarkSet } from './activity-marks'
import { aiActiveAlpha, aiDoneAlpha, flashFrame } from './flash-timing'
import { polygonPath, screenCorners, type ScreenView } from './overlay-geometry'
import { strokeWith } from './overlay-paint'

const MARK_PADDING = 5
const MARK_RADIUS = 4
const MARK_WIDTH = 2

export function drawMarks(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, view: ScreenView, marks: ActivityMarkSet, now: number): void {
  marks.trim((id) => graph.getNode(id) !== undefined)
  const draw = (id: string, color: typeof AI_DONE_COLOR, alpha: number, extra = 0) => {
    const node = graph.getNode(id)
    if (!node) return
    const corners = screenCorners(view, graph, node, MARK_PADDING + extra)
    const path = polygonPath(r.ck, corners)
    const rounded = r.ck.PathEffect.MakeCorner(MARK_RADIUS)
    const paint = strokeWith(r, color, alpha, MARK_WIDTH)
    paint.setPathEffect(rounded)
    canvas.drawPath(path, paint)
    paint.setPathEffect(null)
    rounded?.delete()
    path.delete()
  }
  for (const [id, start] of marks.flashes) {
    const frame = flashFrame(now - start)
    if (frame) draw(id, FLASH_COLOR, frame.alpha, frame.extraPadding)
  }
  for (const id of marks.active) draw(id, AI_ACTIVE_COLOR, aiActiveAlpha(now))
  for (const [id, start] of marks.done) {
    const alpha = aiDoneAlpha(now - start)
    if (alpha !== null) draw(id, AI_DONE_COLOR, alpha)
  }
}
