// Gradient and image shaders of a fill in the node's own space. Every shader returned is the caller's to delete.
import type { CanvasKit, Image, Shader } from 'canvaskit-wasm'
import type { Matrix } from '../../model/graph/nodes/basic-types'
import { invert, multiply, scaled, type Matrix3x3 } from '../../model/graph/geometry/matrix'
import type { Fill } from '../../model/graph/nodes/paint-types'
import { plainColor } from './paint-colors'

const GRADIENTS = new Set(['GRADIENT_LINEAR', 'GRADIENT_RADIAL', 'GRADIENT_ANGULAR', 'GRADIENT_DIAMOND'])

export const isGradient = (fill: Fill) => GRADIENTS.has(fill.type)

const asMatrix = (m: Matrix): Matrix3x3 => [m.m00, m.m01, m.m02, m.m10, m.m11, m.m12, 0, 0, 1]

const finiteMatrix = (m: Matrix | undefined): m is Matrix =>
  !!m && [m.m00, m.m01, m.m02, m.m10, m.m11, m.m12].every((value) => typeof value === 'number' && Number.isFinite(value))

/**
 * The paint's transform maps the node's unit box to the paint's own space, where a linear gradient runs from
 * (0, 0.5) to (1, 0.5) and radial and angular gradients centre on (0.5, 0.5). The shader's matrix is therefore
 * scale(w, h) × T⁻¹; nothing when T is singular.
 */
function unitToNode(transform: Matrix, width: number, height: number): Matrix3x3 | null {
  const inverse = invert(asMatrix(transform))
  return inverse && multiply(scaled(width, height), inverse)
}

/** A gradient shader with stops sorted by position; null without stops or a usable transform. */
export function gradientShader(ck: CanvasKit, fill: Fill, width: number, height: number): Shader | null {
  const stops = [...(fill.gradientStops ?? [])].filter((stop) => Number.isFinite(stop.position)).sort((a, b) => a.position - b.position)
  if (stops.length === 0 || !finiteMatrix(fill.gradientTransform)) return null
  const local = unitToNode(fill.gradientTransform, width, height)
  if (!local) return null
  const colors = stops.map((stop) => {
    const color = plainColor(stop.color)
    return ck.Color4f(color.r, color.g, color.b, color.a)
  })
  const positions = stops.map((stop) => Math.min(1, Math.max(0, stop.position)))
  if (stops.length === 1) {
    colors.push(colors[0]!)
    positions.push(1)
  }
  if (fill.type === 'GRADIENT_LINEAR') {
    return ck.Shader.MakeLinearGradient([0, 0.5], [1, 0.5], colors, positions, ck.TileMode.Clamp, local)
  }
  if (fill.type === 'GRADIENT_ANGULAR') return ck.Shader.MakeSweepGradient(0.5, 0.5, colors, positions, ck.TileMode.Clamp, local)
  return ck.Shader.MakeRadialGradient([0.5, 0.5], 0.5, colors, positions, ck.TileMode.Clamp, local)
}

/** How the image's pixels map into the node box for the fill's scale mode; null when the mode cannot place it. */
export function imageMatrix(fill: Fill, image: { width: number; height: number }, width: number, height: number): Matrix3x3 | null {
  const iw = image.width
  const ih = image.height
  if (!(iw > 0) || !(ih > 0)) return null
  const mode = fill.imageScaleMode ?? 'FILL'
  if (mode === 'TILE' && !fill.imageTransform) return [1, 0, 0, 0, 1, 0, 0, 0, 1]
  if ((mode === 'CROP' || mode === 'TILE') && finiteMatrix(fill.imageTransform)) {
    const local = unitToNode(fill.imageTransform, width, height)
    return local && multiply(local, scaled(1 / iw, 1 / ih))
  }
  const scale = mode === 'FIT' ? Math.min(width / iw, height / ih) : Math.max(width / iw, height / ih)
  return [scale, 0, (width - iw * scale) / 2, 0, scale, (height - ih * scale) / 2, 0, 0, 1]
}

export function imageShader(ck: CanvasKit, fill: Fill, image: Image, width: number, height: number): Shader | null {
  const matrix = imageMatrix(fill, { width: image.width(), height: image.height() }, width, height)
  if (!matrix) return null
  const mode = fill.imageScaleMode ?? 'FILL'
  if (mode === 'TILE') return image.makeShaderCubic(ck.TileMode.Repeat, ck.TileMode.Repeat, 1 / 3, 1 / 3, matrix)
  // A fitted image leaves the rest of the box empty.
  const tile = mode === 'FIT' ? ck.TileMode.Decal : ck.TileMode.Clamp
  return image.makeShaderOptions(tile, tile, ck.FilterMode.Linear, ck.MipmapMode.Linear, matrix)
}
