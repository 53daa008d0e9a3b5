// WCAG 2 relative luminance and contrast ratio.
import type { Color } from '../../model/graph/nodes/basic-types'
import { normalizeColor } from '../../model/graph/nodes/oklch'

function linear(channel: number): number {
  return channel <= 0.04045 ? channel / 12.92 : ((channel + 0.055) / 1.055) ** 2.4
}

export function relativeLuminance(color: Partial<Color>): number {
  const { r, g, b } = normalizeColor(color)
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)
}

export function contrastRatio(first: Partial<Color>, second: Partial<Color>): number {
  const a = relativeLuminance(first)
  const b = relativeLuminance(second)
  return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05)
}
