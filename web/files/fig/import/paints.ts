import type { Color, Point } from '../../../model/graph/nodes/basic-types'
import type { BlendMode, Fill, FillType, Stroke, StrokeCap, StrokeJoin } from '../../../model/graph/nodes/paint-types'
import { guidText, imageKey, kiwiColor, kiwiMatrix, list, num, oneOf, rec, text, type Rec } from './kiwi-values'

/** Looks a colour variable up by the alias record of a paint; answers nothing when it does not resolve. */
export type ColorVariableResolver = (alias: Rec) => Color | undefined

function point(value: unknown): Point | undefined {
  const p = rec(value)
  const x = num(p?.x, null)
  const y = num(p?.y, null)
  return x === null || y === null ? undefined : { x, y }
}

function paintColor(paint: Rec, resolve: ColorVariableResolver | undefined): { color: Color; opacity: number } {
  const alias = rec(rec(rec(paint.colorVar)?.value)?.alias)
  const resolved = alias && resolve?.(alias)
  if (resolved) {
    const own = rec(paint.color)
    return {
      color: { r: resolved.r, g: resolved.g, b: resolved.b, a: num(own?.a, 1) },
      opacity: num(paint.opacity, resolved.a),
    }
  }
  return { color: kiwiColor(paint.color), opacity: num(paint.opacity, 1) }
}

/** One kiwi `Paint` as a `Fill`; the type is kept as stored, also types the editor does not draw. */
export function paintToFill(value: unknown, resolve?: ColorVariableResolver): Fill {
  const paint = rec(value) ?? {}
  const type = (text(paint.type) ?? 'SOLID') as FillType
  // One literal rather than a spread between fields, which copies through the runtime: this runs for every paint.
  const { color, opacity } = paintColor(paint, resolve)
  const fill: Fill = { type, color, opacity, visible: paint.visible !== false, blendMode: (text(paint.blendMode) ?? 'NORMAL') as BlendMode }
  const transform = kiwiMatrix(paint.transform)
  if (type.startsWith('GRADIENT') && Array.isArray(paint.stops)) {
    fill.gradientStops = paint.stops.map((stop) => ({
      color: kiwiColor(rec(stop)?.color),
      position: num(rec(stop)?.position, 0),
    }))
    if (transform) fill.gradientTransform = transform
  }
  if (type === 'IMAGE') {
    const hash = imageKey(rec(paint.image)?.hash)
    if (hash) fill.imageHash = hash
    const mode = text(paint.imageScaleMode) ?? 'FILL'
    fill.imageScaleMode = (mode === 'STRETCH' ? 'CROP' : mode) as Fill['imageScaleMode']
    if (transform) fill.imageTransform = transform
  }
  const scale = num(paint.scale, 0)
  if (scale) fill.scale = scale
  const spacing = num(paint.spacing, 0)
  if (spacing) fill.spacing = spacing
  const patternSpacing = point(paint.patternSpacing)
  if (patternSpacing && (patternSpacing.x || patternSpacing.y)) fill.patternSpacing = patternSpacing
  // Named one by one: a loop over the names reads each paint by a varying key.
  const patternTileType = text(paint.patternTileType)
  if (patternTileType) fill.patternTileType = patternTileType
  const verticalAlignment = text(paint.verticalAlignment)
  if (verticalAlignment) fill.verticalAlignment = verticalAlignment
  const horizontalAlignment = text(paint.horizontalAlignment)
  if (horizontalAlignment) fill.horizontalAlignment = horizontalAlignment
  const noiseType = text(paint.noiseType)
  if (noiseType) fill.noiseType = noiseType
  const noiseSize = point(paint.noiseSize)
  if (noiseSize && (noiseSize.x || noiseSize.y)) fill.noiseSize = noiseSize
  const density = num(paint.density, null)
  if (density !== null) fill.density = density
  const sourceNodeId = guidText(paint.sourceNodeId)
  if (sourceNodeId) fill.sourceNodeId = sourceNodeId
  const customEffectId = guidText(rec(paint.customEffectId)?.guid)
  if (customEffectId) fill.customEffectId = customEffectId
  return fill
}

/** A kiwi paint list (or nothing) as fills. */
export function fileToFills(paints: unknown, resolve?: ColorVariableResolver): Fill[] {
  return list(paints).map((paint) => paintToFill(paint, resolve))
}

export interface StrokeContext {
  strokeWeight: unknown
  strokeAlign: unknown
  cap: StrokeCap
  join: StrokeJoin
  dashPattern: number[]
}

/** One stroke per stroke paint; a gradient stroke becomes a stroke of its colour. */
export function fileToStrokes(paints: unknown, context: StrokeContext, resolve?: ColorVariableResolver): Stroke[] {
  return list(paints).map((value): Stroke => {
    const paint = rec(value) ?? {}
    return {
      ...paintColor(paint, resolve),
      weight: num(context.strokeWeight, 1),
      visible: paint.visible !== false,
      align: oneOf(context.strokeAlign, ['INSIDE', 'OUTSIDE'] as const, 'CENTER'),
      cap: context.cap,
      join: context.join,
      dashPattern: context.dashPattern,
    }
  })
}
