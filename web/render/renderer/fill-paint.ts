// Prepares a paint for one fill: its colour or shader, its alpha (colour alpha × fill opacity) and blend mode.
import type { Paint } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { Fill } from '../../model/graph/nodes/paint-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { canvasKitBlendMode } from './blend-modes'
import type { CanvasRenderer } from './canvas-renderer'
import { gradientShader, imageShader, isGradient } from './fill-shaders'
import { missingImageShader } from './missing-image'
import { paintAlpha, paintsOwnColor, resolveFillColor, setPaintColor } from './paint-colors'
import { patternShader } from './pattern-fill'

const FLAT_TYPES = new Set(['SOLID', 'NOISE', 'CUSTOM'])

export type ReleasePaint = () => void

/** Modes that draw over what is there, as the paint rests. */
const drawsOver = (mode: Fill['blendMode']) => !mode || mode === 'NORMAL' || mode === 'PASS_THROUGH'

/** What putting back a paint that needed no change does. */
export const keepAsIs: ReleasePaint = () => {}

/**
 * Sets `paint`, resting in SrcOver, up for the fill in a box of the given size and answers how to put it back
 * (shader dropped and deleted, blend mode reset); null when the fill cannot be drawn (a gradient without stops).
 * An image that is missing or does not decode draws the placeholder.
 */
export function prepareFill(r: CanvasRenderer, paint: Paint, fill: Fill, node: SceneNode, graph: SceneGraph | undefined, index: number, width = node.width, height = node.height): ReleasePaint | null {
  const opacity = Number.isFinite(fill.opacity) ? fill.opacity : 1
  // Most fills of a frame: a colour of their own drawn over what is there, set without going through the engine's
  // enums or a colour record.
  if (FLAT_TYPES.has(fill.type) && drawsOver(fill.blendMode) && paintsOwnColor(node, 'fills', index)) {
    setPaintColor(paint, fill.color, opacity)
    return keepAsIs
  }
  const ck = r.ck
  let shader = null
  if (isGradient(fill)) {
    shader = gradientShader(ck, fill, width, height)
    if (!shader) return null
  } else if (fill.type === 'IMAGE') {
    const image = fill.imageHash ? r.image(fill.imageHash, graph) : null
    shader = image ? imageShader(ck, fill, image, width, height) : missingImageShader(ck)
    if (!shader) return null
  } else if (fill.type === 'PATTERN') {
    shader = graph ? patternShader(r, fill, node, graph) : null
  } else if (!FLAT_TYPES.has(fill.type)) {
    return null
  }
  if (shader) {
    paint.setColorComponents(0, 0, 0, Math.max(0, Math.min(1, opacity)))
    paint.setShader(shader)
  } else {
    const color = resolveFillColor(fill, index, node, graph)
    paint.setColorComponents(color.r, color.g, color.b, Math.max(0, Math.min(1, paintAlpha(color, opacity))))
  }
  // Paints rest drawing over (SrcOver); setting that again for every fill is a call into the engine each time.
  const mode = canvasKitBlendMode(ck, fill.blendMode)
  const blends = mode !== ck.BlendMode.SrcOver
  if (blends) paint.setBlendMode(mode)
  if (!shader && !blends) return keepAsIs
  return () => {
    if (shader) {
      paint.setShader(null)
      shader.delete()
    }
    if (blends) paint.setBlendMode(ck.BlendMode.SrcOver)
  }
}
