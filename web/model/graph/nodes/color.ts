// Conversions between the model's colour records and CSS colour text, and solid paints.
import { converter, formatHex, formatHex8, formatRgb, parse } from 'culori'
import type { Color } from './basic-types'
import { BLACK } from './editor-constants'
import type { Fill } from './paint-types'

const toRgb = converter('rgb')

function finite(value: number | undefined): number {
  return value !== undefined && Number.isFinite(value) ? value : 0
}

/** Any CSS colour text; text that is no colour gives opaque black. Channels are not clamped. */
export function parseColor(text: string): Color {
  const parsed = typeof text === 'string' ? parse(text) : undefined
  const rgb = parsed ? toRgb(parsed) : undefined
  if (!rgb) return { ...BLACK }
  return { r: finite(rgb.r), g: finite(rgb.g), b: finite(rgb.b), a: rgb.alpha ?? 1 }
}

function culoriColor(color: Color, alpha = color.a) {
  return { mode: 'rgb' as const, r: color.r, g: color.g, b: color.b, alpha }
}

/** "#" and six upper-case hexadecimal digits; alpha ignored. */
export function colorToHex(color: Color): string {
  return formatHex(culoriColor(color)).toUpperCase()
}

/** Six digits when the alpha is at least 1, else eight with the alpha last. */
export function colorToHexAlpha(color: Color, alpha?: number): string {
  const a = alpha ?? color.a
  return a >= 1 ? colorToHex(color) : formatHex8(culoriColor(color, a)).toUpperCase()
}

export function colorToHexDigits(color: Color): string {
  return colorToHex(color).slice(1)
}

/** Such as "rgb(255, 128, 0)", or "rgba(255, 128, 0, 0.5)" when translucent. */
export function colorToCssRgb(color: Color): string {
  return formatRgb(culoriColor(color))
}

/** Such as "rgb(255,128,0)" or "rgba(255,128,0,0.123)": channels rounded, not clamped; alpha to 3 decimals. */
export function colorToCssRgbCompact(color: Color): string {
  const channels = [color.r, color.g, color.b].map((channel) => Math.round(channel * 255)).join(',')
  const alpha = Math.round(color.a * 1000) / 1000
  return alpha >= 1 ? `rgb(${channels})` : `rgba(${channels},${alpha})`
}

export function colorFromRgb255(red: number, green: number, blue: number, alpha = 1): Color {
  return { r: red / 255, g: green / 255, b: blue / 255, a: alpha }
}

/**
 * A visible solid paint. The colour's alpha becomes the paint's opacity and the stored colour is
 * opaque: a paint's effective alpha is colour alpha × opacity, so keeping both would count it twice.
 */
export function solidFill(color: Color | string): Fill {
  const parsed = typeof color === 'string' ? parseColor(color) : color
  return { type: 'SOLID', color: { r: parsed.r, g: parsed.g, b: parsed.b, a: 1 }, opacity: parsed.a, visible: true }
}

/** Euclidean distance of the red, green and blue channels, times 255; alpha ignored. */
export function colorDistance(a: Color, b: Color): number {
  return Math.hypot(a.r - b.r, a.g - b.g, a.b - b.b) * 255
}
