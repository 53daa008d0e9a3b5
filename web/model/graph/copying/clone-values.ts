// Copies of the paint, stroke, effect, style-run, grid and geometry records a node holds. Each
// returns a new value and leaves its argument alone; nested records that a later edit may replace
// get their own copies.
import type { Point } from '../nodes/basic-types'
import type { LayoutGrid } from '../nodes/node-types'
import type { Effect, Fill, GradientStop, Stroke } from '../nodes/paint-types'
import type { StyleRun } from '../nodes/text-types'
import type { GeometryPath } from '../nodes/vector-types'

function copyRecord<T>(value: T): T {
  return typeof value === 'object' && value !== null ? { ...value } : value
}

function copyStop(stop: GradientStop): GradientStop {
  return { color: copyRecord(stop.color), position: stop.position }
}

export function cloneFill(fill: Fill): Fill {
  const copy: Fill = { ...fill, color: copyRecord(fill.color) }
  if (fill.gradientStops) copy.gradientStops = fill.gradientStops.map(copyStop)
  if (fill.gradientTransform) copy.gradientTransform = { ...fill.gradientTransform }
  if (fill.imageTransform) copy.imageTransform = { ...fill.imageTransform }
  if (fill.patternSpacing) copy.patternSpacing = { ...fill.patternSpacing } as Point
  if (fill.noiseSize) copy.noiseSize = { ...fill.noiseSize } as Point
  return copy
}

export function cloneFills(fills: readonly Fill[]): Fill[] {
  return fills.map(cloneFill)
}

export function cloneStroke(stroke: Stroke): Stroke {
  const copy: Stroke = { ...stroke, color: copyRecord(stroke.color) }
  if (stroke.dashPattern) copy.dashPattern = [...stroke.dashPattern]
  return copy
}

export function cloneStrokes(strokes: readonly Stroke[]): Stroke[] {
  return strokes.map(cloneStroke)
}

export function cloneEffect(effect: Effect): Effect {
  return { ...effect, color: copyRecord(effect.color), offset: copyRecord(effect.offset) }
}

export function cloneEffects(effects: readonly Effect[]): Effect[] {
  return effects.map(cloneEffect)
}

export function cloneStyleRun(run: StyleRun): StyleRun {
  const style = { ...run.style }
  if (style.fills) style.fills = cloneFills(style.fills)
  if (style.textDecorationFills) style.textDecorationFills = cloneFills(style.textDecorationFills)
  if (style.fontVariations) style.fontVariations = style.fontVariations.map(copyRecord)
  if (style.fontFeatures) style.fontFeatures = style.fontFeatures.map(copyRecord)
  return { ...run, style }
}

export function cloneStyleRuns(runs: readonly StyleRun[]): StyleRun[] {
  return runs.map(cloneStyleRun)
}

export function cloneLayoutGrids(grids: readonly LayoutGrid[]): LayoutGrid[] {
  return grids.map((grid) => {
    const copy: LayoutGrid = { ...grid }
    if (grid.color !== undefined) copy.color = copyRecord(grid.color)
    return copy
  })
}

/** Copies carry the winding rule, their own bytes and cloned fills; never the fill style link. */
export function cloneGeometryPaths(paths: readonly GeometryPath[]): GeometryPath[] {
  return paths.map((path) => {
    const copy: GeometryPath = { windingRule: path.windingRule, commandsBlob: path.commandsBlob.slice() }
    if (path.fills) copy.fills = cloneFills(path.fills)
    return copy
  })
}
