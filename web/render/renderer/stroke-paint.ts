// Prepares the stroking paint of one stroke: colour and alpha, width, cap, join, miter limit and dashes.
import type { CanvasKit } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { Stroke } from '../../model/graph/nodes/paint-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CanvasRenderer } from './canvas-renderer'
import { keepAsIs } from './fill-paint'
import { paintAlpha, paintsOwnColor, resolveStrokeColor, setPaintColor } from './paint-colors'

/** A dash pattern of odd length repeats once so that it alternates on and off; nothing when it draws solid. */
export function evenDashPattern(pattern: readonly number[] | undefined): number[] | null {
  if (!pattern?.length) return null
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

/** Sets the renderer's stroking paint to stroke at `width`; answers how to put it back. */
export function prepareStroke(r: CanvasRenderer, stroke: Stroke, index: number, node: SceneNode, graph: SceneGraph | undefined, width: number, withDashes = true): () => void {
  const ck = r.ck
  const paint = r.strokePaint
  const state = r.strokeState
  if (paintsOwnColor(node, 'strokes', index)) setPaintColor(state, stroke.color, stroke.opacity)
  else {
    const color = resolveStrokeColor(stroke, index, node, graph)
    state.setColorComponents(color.r, color.g, color.b, Math.max(0, Math.min(1, paintAlpha(color, stroke.opacity))))
  }
  state.setWidth(width)
  state.setCap(strokeCapOf(ck, stroke, node))
  state.setJoin(strokeJoinOf(ck, stroke, node))
  state.setMiter(node.strokeMiterLimit > 0 ? node.strokeMiterLimit : 4)
  const dashes = withDashes ? dashPatternOf(stroke, node) : null
  if (!dashes) return keepAsIs
  const effect = ck.PathEffect.MakeDash(dashes, 0)
  paint.setPathEffect(effect)
  return () => {
    paint.setPathEffect(null)
    effect.delete()
  }
}
