// Prepares the stroking paint of one stroke: colour and alpha, width, cap, join, miter limit and dashes.
import type { CanvasKit, Paint } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { Stroke } from '../../model/graph/nodes/paint-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CanvasRenderer } from './canvas-renderer'
import { paintAlpha, resolveStrokeColor } from './paint-colors'

/** A dash pattern of odd length repeats once so that it alternates on and off; nothing when it draws solid. */
export function evenDashPattern(pattern: readonly number[] | undefined): number[] | null {
  const values = (pattern ?? []).filter((value) => Number.isFinite(value) && value >= 0)
  if (values.length === 0 || values.every((value) => value === 0)) return null
  return values.length % 2 === 1 ? [...values, ...values] : values
}

export function strokeCapOf(ck: CanvasKit, stroke: Stroke, node: SceneNode) {
  const cap = stroke.cap ?? node.strokeCap
  return cap === 'ROUND' ? ck.StrokeCap.Round : cap === 'SQUARE' ? ck.StrokeCap.Square : ck.StrokeCap.Butt
}

export function strokeJoinOf(ck: CanvasKit, stroke: Stroke, node: SceneNode) {
  const join = stroke.join ?? node.strokeJoin
  return join === 'ROUND' ? ck.StrokeJoin.Round : join === 'BEVEL' ? ck.StrokeJoin.Bevel : ck.StrokeJoin.Miter
}

export const dashPatternOf = (stroke: Stroke, node: SceneNode) => evenDashPattern(stroke.dashPattern?.length ? stroke.dashPattern : node.dashPattern)

/** Sets `paint` to stroke at `width` (or fill, for outlines, when `style` is fill); answers how to put it back. */
export function prepareStroke(r: CanvasRenderer, paint: Paint, stroke: Stroke, index: number, node: SceneNode, graph: SceneGraph | undefined, width: number, withDashes = true): () => void {
  const ck = r.ck
  const color = resolveStrokeColor(stroke, index, node, graph)
  paint.setColor(ck.Color4f(color.r, color.g, color.b, Math.max(0, Math.min(1, paintAlpha(color, stroke.opacity)))))
  paint.setStrokeWidth(width)
  paint.setStrokeCap(strokeCapOf(ck, stroke, node))
  paint.setStrokeJoin(strokeJoinOf(ck, stroke, node))
  paint.setStrokeMiter(node.strokeMiterLimit > 0 ? node.strokeMiterLimit : 4)
  const dashes = withDashes ? dashPatternOf(stroke, node) : null
  const effect = dashes ? ck.PathEffect.MakeDash(dashes, 0) : null
  if (effect) paint.setPathEffect(effect)
  return () => {
    if (!effect) return
    paint.setPathEffect(null)
    effect.delete()
  }
}
