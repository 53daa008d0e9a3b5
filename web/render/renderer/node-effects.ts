// Shadows, background blurs and noise of a node. Layer and foreground blurs wrap the whole node (render-node.ts).
import type { Canvas, Path } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { Effect } from '../../model/graph/nodes/paint-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { localTransform } from '../../model/graph/tree/transform'
import { makeNodeShapePath } from '../geometry/node-shape-path'
import { canvasKitBlendMode } from './blend-modes'
import type { CanvasRenderer } from './canvas-renderer'
import { drawOwnFills } from './node-fills'
import { drawNoise, noiseEffects } from './noise-effect'
import { plainColor } from './paint-colors'

const visibleFill = (node: SceneNode) => node.fills.some((fill) => fill.visible)
const visibleStroke = (node: SceneNode) => node.strokes.some((stroke) => stroke.visible && stroke.weight > 0)

/** The child whose shape casts the shadows of a node that draws nothing itself. */
export function shadowSource(node: SceneNode, graph: SceneGraph | undefined): SceneNode | undefined {
  if (visibleFill(node) || visibleStroke(node) || node.childIds.length === 0) return undefined
  const child = graph?.getNode(node.childIds[0]!)
  return child?.visible ? child : undefined
}

/** What casts the shadow: fill geometry, stroke geometry of a leaf, else the shape grown by the spread. */
function shadowShape(r: CanvasRenderer, node: SceneNode, spread: number): Path | null {
  const geometry = visibleFill(node) ? r.paths.fillGeometry(node) : node.childIds.length === 0 ? r.paths.strokeGeometry(node) : null
  if (geometry && spread === 0) {
    const builder = new r.ck.PathBuilder()
    for (const path of geometry) builder.addPath(path)
    return builder.detachAndDelete()
  }
  return makeNodeShapePath(r.ck, r.paths, node, spread)
}

function setShadowPaint(r: CanvasRenderer, effect: Effect): void {
  const color = plainColor(effect.color)
  const paint = r.auxFill
  paint.setColor(r.ck.Color4f(color.r, color.g, color.b, color.a))
  paint.setBlendMode(canvasKitBlendMode(r.ck, effect.blendMode))
}

function resetAux(r: CanvasRenderer): void {
  r.auxFill.setMaskFilter(null)
  r.auxFill.setImageFilter(null)
  r.auxFill.setBlendMode(r.ck.BlendMode.SrcOver)
}

function drawTextShadow(r: CanvasRenderer, canvas: Canvas, node: SceneNode, graph: SceneGraph | undefined, effect: Effect): void {
  const color = plainColor(effect.color)
  const sigma = effect.radius / 2
  const paint = r.effectLayerPaint
  paint.setImageFilter(r.getCachedDropShadow(0, 0, sigma, color))
  paint.setBlendMode(canvasKitBlendMode(r.ck, effect.blendMode))
  canvas.save()
  canvas.translate(effect.offset?.x ?? 0, effect.offset?.y ?? 0)
  canvas.saveLayer(paint)
  paint.setImageFilter(null)
  paint.setBlendMode(r.ck.BlendMode.SrcOver)
  drawOwnFills(r, canvas, node, graph)
  canvas.restore()
  canvas.restore()
}

function drawDropShadow(r: CanvasRenderer, canvas: Canvas, node: SceneNode, graph: SceneGraph | undefined, effect: Effect): void {
  if (node.type === 'TEXT') {
    drawTextShadow(r, canvas, node, graph, effect)
    return
  }
  const source = shadowSource(node, graph)
  const caster = source ?? node
  const shape = shadowShape(r, caster, effect.spread ?? 0)
  if (!shape) return
  const dx = effect.offset?.x ?? 0
  const dy = effect.offset?.y ?? 0
  const cutOut = effect.showShadowBehindNode === false && !visibleFill(node) && !source
  canvas.save()
  try {
    if (cutOut) canvas.saveLayer()
    canvas.save()
    canvas.translate(dx, dy)
    if (source) canvas.concat(localTransform(source))
    setShadowPaint(r, effect)
    if (effect.radius > 0) r.auxFill.setMaskFilter(r.getCachedMaskBlur(effect.radius / 2))
    canvas.drawPath(shape, r.auxFill)
    resetAux(r)
    canvas.restore()
    if (cutOut) {
      const own = r.shapePath(node)
      if (own) {
        r.auxFill.setColor(r.ck.BLACK)
        r.auxFill.setBlendMode(r.ck.BlendMode.DstOut)
        canvas.drawPath(own, r.auxFill)
        resetAux(r)
        own.delete()
      }
    }
  } finally {
    canvas.restore()
    shape.delete()
  }
}

function drawInnerShadow(r: CanvasRenderer, canvas: Canvas, node: SceneNode, effect: Effect): void {
  if (node.type === 'TEXT') return
  const ck = r.ck
  const dx = effect.offset?.x ?? 0
  const dy = effect.offset?.y ?? 0
  const spread = effect.spread ?? 0
  const clip = r.shapePath(node)
  const hole = makeNodeShapePath(ck, r.paths, node, -spread, dx, dy)
  if (!clip || !hole) {
    clip?.delete()
    hole?.delete()
    return
  }
  const grow = 2 * effect.radius + Math.max(Math.abs(dx), Math.abs(dy)) + Math.max(0, -spread)
  const bounds = clip.getBounds()
  const builder = new ck.PathBuilder()
  builder.addRect(ck.LTRBRect(bounds[0]! - grow, bounds[1]! - grow, bounds[2]! + grow, bounds[3]! + grow))
  const frame = builder.detachAndDelete()
  const ring = ck.Path.MakeFromOp(frame, hole, ck.PathOp.Difference)
  canvas.save()
  try {
    canvas.clipPath(clip, ck.ClipOp.Intersect, true)
    if (ring) {
      setShadowPaint(r, effect)
      if (effect.radius > 0) r.auxFill.setImageFilter(r.getCachedDecalBlur(effect.radius / 2))
      canvas.drawPath(ring, r.auxFill)
      resetAux(r)
    }
  } finally {
    canvas.restore()
    for (const path of [clip, hole, frame, ring]) path?.delete()
  }
}

function drawBackgroundBlur(r: CanvasRenderer, canvas: Canvas, node: SceneNode, effect: Effect): void {
  const clip = r.shapePath(node)
  if (!clip || !(effect.radius > 0)) {
    clip?.delete()
    return
  }
  canvas.save()
  canvas.clipPath(clip, r.ck.ClipOp.Intersect, true)
  canvas.saveLayer(undefined, null, r.getCachedBlur(effect.radius / 2))
  canvas.restore()
  canvas.restore()
  clip.delete()
}

export function drawBehindEffects(r: CanvasRenderer, canvas: Canvas, node: SceneNode, graph: SceneGraph | undefined): void {
  for (const effect of node.effects) if (effect.visible && effect.type === 'DROP_SHADOW') drawDropShadow(r, canvas, node, graph, effect)
  for (const effect of node.effects) if (effect.visible && effect.type === 'BACKGROUND_BLUR') drawBackgroundBlur(r, canvas, node, effect)
}

export function drawFrontEffects(r: CanvasRenderer, canvas: Canvas, node: SceneNode): void {
  for (const noise of noiseEffects(node)) drawNoise(r, canvas, node, noise)
  for (const effect of node.effects) if (effect.visible && effect.type === 'INNER_SHADOW') drawInnerShadow(r, canvas, node, effect)
}

export const hasVisibleEffects = (node: SceneNode) => node.effects.some((effect) => effect.visible) || noiseEffects(node).length > 0
