// HSL and HSB views of a model colour (hue 0..360, the others 0..100) and back.
import { converter } from 'culori'
import type { Color } from '../../model/graph/nodes/basic-types'

const toHsl = converter('hsl')
const toHsv = converter('hsv')
const toRgb = converter('rgb')

export interface Hsl {
  h: number
  s: number
  l: number
}

export interface Hsb {
  h: number
  s: number
  b: number
}

const finite = (value: number | undefined) => (value !== undefined && Number.isFinite(value) ? value : 0)
export const clamp = (value: number, low: number, high: number) => Math.min(high, Math.max(low, value))

/** A hue turned into 0..360. */
export const wrapHue = (hue: number) => ((finite(hue) % 360) + 360) % 360

export function rgbToHsl(color: Color): Hsl {
  const hsl = toHsl({ mode: 'rgb', r: color.r, g: color.g, b: color.b })
  return { h: finite(hsl.h), s: finite(hsl.s) * 100, l: finite(hsl.l) * 100 }
}

export function rgbToHsb(color: Color): Hsb {
  const hsv = toHsv({ mode: 'rgb', r: color.r, g: color.g, b: color.b })
  return { h: finite(hsv.h), s: finite(hsv.s) * 100, b: finite(hsv.v) * 100 }
}

function modelColor(rgb: { r: number; g: number; b: number }, alpha: number): Color {
  return { r: clamp(finite(rgb.r), 0, 1), g: clamp(finite(rgb.g), 0, 1), b: clamp(finite(rgb.b), 0, 1), a: alpha }
}

export function hslToRgb(hsl: Hsl, alpha = 1): Color {
  return modelColor(toRgb({ mode: 'hsl', h: hsl.h, s: hsl.s / 100, l: hsl.l / 100 }), alpha)
}

export function hsbToRgb(hsb: Hsb, alpha = 1): Color {
  return modelColor(toRgb({ mode: 'hsv', h: hsb.h, s: hsb.s / 100, v: hsb.b / 100 }), alpha)
}
