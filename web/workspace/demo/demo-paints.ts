// The demo document's palette and its paint, stroke and effect constructors.
import type { Color } from '../../model/graph/nodes/basic-types'
import type { Effect, EffectType, Fill, Stroke } from '../../model/graph/nodes/paint-types'

const rgb = (r: number, g: number, b: number, a = 1): Color => ({ r, g, b, a })

export const palette = {
  white: rgb(1, 1, 1),
  black: rgb(0, 0, 0),
  gray50: rgb(0.98, 0.98, 0.98),
  gray100: rgb(0.96, 0.96, 0.97),
  gray200: rgb(0.9, 0.9, 0.92),
  gray500: rgb(0.55, 0.55, 0.58),
  blue: rgb(0.23, 0.51, 0.96),
  indigo: rgb(0.38, 0.35, 0.95),
  purple: rgb(0.59, 0.28, 0.96),
  green: rgb(0.13, 0.77, 0.42),
  orange: rgb(0.96, 0.52, 0.13),
  red: rgb(0.91, 0.22, 0.22),
  teal: rgb(0.08, 0.73, 0.73),
}

export { rgb }

export function solid(color: Color, opacity = 1): Fill {
  return { type: 'SOLID', color: { ...color }, opacity, visible: true }
}

const IDENTITY = { m00: 1, m01: 0, m02: 0, m10: 0, m11: 1, m12: 0 }

/** Stops given as colours are spread evenly from 0 to 1. */
export function linear(...stops: (Color | [Color, number])[]): Fill {
  const gradientStops = stops.map((stop, index) =>
    Array.isArray(stop) ? { color: { ...stop[0] }, position: stop[1] } : { color: { ...stop }, position: stops.length === 1 ? 0 : index / (stops.length - 1) },
  )
  return { type: 'GRADIENT_LINEAR', color: { ...gradientStops[0]!.color }, opacity: 1, visible: true, gradientStops, gradientTransform: { ...IDENTITY } }
}

export function border(color: Color): Stroke[] {
  return [{ color: { ...color }, weight: 1, opacity: 1, visible: true, align: 'INSIDE' }]
}

function effect(type: EffectType, x: number, y: number, radius: number, spread: number, color: Color): Effect {
  return { type, color: { ...color }, offset: { x, y }, radius, spread, visible: true, blendMode: 'NORMAL', showShadowBehindNode: false }
}

export const dropShadow = (x = 0, y = 4, radius = 8, spread = 0, color: Color = rgb(0, 0, 0, 0.25)) => effect('DROP_SHADOW', x, y, radius, spread, color)
export const innerShadow = (x = 0, y = 2, radius = 4, spread = 0, color: Color = rgb(0, 0, 0, 0.2)) => effect('INNER_SHADOW', x, y, radius, spread, color)
export const blur = (type: 'LAYER_BLUR' | 'BACKGROUND_BLUR', radius: number) => effect(type, 0, 0, radius, 0, rgb(0, 0, 0, 0))
