import { describe, expect, it } from 'vitest'
import {
  colorDistance,
  colorFromRgb255,
  colorToCssRgb,
  colorToCssRgbCompact,
  colorToHex,
  colorToHexAlpha,
  colorToHexDigits,
  parseColor,
  solidFill,
} from './color'
import { BLACK } from './editor-constants'

const orange = { r: 1, g: 0.5, b: 0, a: 1 }

describe('parseColor', () => {
  it.each([
    ['#ff000080', { r: 1, g: 0, b: 0, a: 128 / 255 }],
    ['red', { r: 1, g: 0, b: 0, a: 1 }],
    ['rgb(0 0 255 / 0.25)', { r: 0, g: 0, b: 1, a: 0.25 }],
    ['hsl(120 100% 50%)', { r: 0, g: 1, b: 0, a: 1 }],
    ['no colour at all', { r: 0, g: 0, b: 0, a: 1 }],
    ['', { r: 0, g: 0, b: 0, a: 1 }],
  ])('%s', (text, expected) => {
    const color = parseColor(text)
    for (const channel of ['r', 'g', 'b', 'a'] as const) expect(color[channel]).toBeCloseTo(expected[channel], 6)
  })

  it('returns a new black, not the shared constant, and survives a non-string', () => {
    const fallback = parseColor(42 as unknown as string)
    expect(fallback).toEqual(BLACK)
    expect(fallback).not.toBe(BLACK)
  })

  it('does not clamp channels outside sRGB', () => {
    expect(parseColor('color(display-p3 1 0 0)').r).toBeGreaterThan(1)
  })
})

describe('colour formatting', () => {
  it.each([
    ['colorToHex', colorToHex(orange), '#FF8000'],
    ['colorToHex ignores alpha', colorToHex({ ...orange, a: 0.2 }), '#FF8000'],
    ['colorToHex clamps', colorToHex({ r: 2, g: -1, b: 0.5, a: 1 }), '#FF0080'],
    ['colorToHexAlpha with alpha 0.5', colorToHexAlpha(orange, 0.5), '#FF800080'],
    ['colorToHexAlpha from the colour', colorToHexAlpha({ ...orange, a: 0.5 }), '#FF800080'],
    ['colorToHexAlpha opaque', colorToHexAlpha(orange), '#FF8000'],
    ['colorToHexDigits', colorToHexDigits(orange), 'FF8000'],
    ['colorToCssRgb opaque', colorToCssRgb(orange), 'rgb(255, 128, 0)'],
    ['colorToCssRgb translucent', colorToCssRgb({ r: 1, g: 1, b: 1, a: 0.5 }), 'rgba(255, 255, 255, 0.5)'],
    ['colorToCssRgbCompact translucent', colorToCssRgbCompact({ r: 0, g: 0, b: 0, a: 0.12345 }), 'rgba(0,0,0,0.123)'],
    ['colorToCssRgbCompact opaque', colorToCssRgbCompact({ r: 0, g: 0, b: 0, a: 1 }), 'rgb(0,0,0)'],
    ['colorToCssRgbCompact does not clamp', colorToCssRgbCompact({ r: 1.2, g: 0, b: 0, a: 0.9999 }), 'rgb(306,0,0)'],
  ])('%s', (_name, actual, expected) => {
    expect(actual).toBe(expected)
  })
})

describe('colour values', () => {
  it('builds colours from 0..255 channels', () => {
    expect(colorFromRgb255(255, 51, 0)).toEqual({ r: 1, g: 0.2, b: 0, a: 1 })
    expect(colorFromRgb255(0, 0, 0, 0.5).a).toBe(0.5)
  })

  it('measures the distance of the colour channels only, scaled to 255', () => {
    expect(colorDistance({ r: 1, g: 0, b: 0, a: 1 }, { r: 0, g: 0, b: 0, a: 0 })).toBe(255)
    expect(colorDistance({ r: 1, g: 1, b: 0, a: 1 }, { r: 0, g: 0, b: 0, a: 1 })).toBeCloseTo(255 * Math.SQRT2)
  })

  it.each([
    ['#00000080', { r: 0, g: 0, b: 0 }, 128 / 255],
    [{ r: 0.2, g: 0.4, b: 0.6, a: 0.5 }, { r: 0.2, g: 0.4, b: 0.6 }, 0.5],
    ['nonsense', { r: 0, g: 0, b: 0 }, 1],
  ])('solidFill(%j) moves the alpha into the paint opacity, so it is applied once', (input, rgb, alpha) => {
    const fill = solidFill(input)
    expect(fill).toEqual({ type: 'SOLID', color: { ...rgb, a: 1 }, opacity: alpha, visible: true })
    expect(fill.color.a * fill.opacity).toBeCloseTo(alpha)
  })

  it('copies the colour it is given', () => {
    const color = { r: 0.1, g: 0.2, b: 0.3, a: 1 }
    expect(solidFill(color).color).not.toBe(color)
  })
})
