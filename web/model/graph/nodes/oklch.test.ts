import { describe, expect, test } from 'vitest'
import type { PluginDataEntry } from './node-types'
import { normalizeColor, normalizeOklch, oklchToRgb, rgbToOklch } from './oklch'
import { oklchAnnotations, setFillOklchColor, setStrokeOklchColor } from './oklch-annotations'
import type { Fill } from './paint-types'

const solid = (r: number, g: number, b: number): Fill => ({ type: 'SOLID', color: { r, g, b, a: 1 }, opacity: 1, visible: true })
const vividGreen = { l: 0.87, c: 0.29, h: 142 }

describe('OKLCH conversion', () => {
  test('an sRGB colour survives the round trip through OKLCH', () => {
    const back = oklchToRgb(rgbToOklch({ r: 0.2, g: 0.6, b: 0.9, a: 0.5 }))
    expect(back.r).toBeCloseTo(0.2, 5)
    expect(back.g).toBeCloseTo(0.6, 5)
    expect(back.b).toBeCloseTo(0.9, 5)
    expect(back.a).toBe(0.5)
  })

  test('normalising wraps the hue and clamps lightness, chroma and alpha; junk counts as 0', () => {
    expect(normalizeOklch({ h: -30, c: -1, l: 2, a: 7 })).toEqual({ h: 330, c: 0, l: 1, a: 1 })
    expect(normalizeOklch({ h: Number.NaN, c: 0.1, l: 0.5 })).toEqual({ h: 0, c: 0.1, l: 0.5, a: 1 })
    expect(normalizeColor(undefined)).toEqual({ r: 0, g: 0, b: 0, a: 1 })
    expect(normalizeColor({ g: 0.5 })).toEqual({ r: 0, g: 0.5, b: 0, a: 1 })
  })
})

describe('writing OKLCH choices', () => {
  const foreign: PluginDataEntry = { pluginId: 'other', key: 'okhcl', value: 'keep me' }

  test('setting a fill twice leaves one annotation for it, and other entries stay as they were', () => {
    const first = setFillOklchColor({ fills: [solid(0, 0, 0), solid(1, 1, 1)], pluginData: [foreign] }, 1, { l: 0.5, c: 0.1, h: 20 })
    const second = setFillOklchColor({ fills: first.fills, pluginData: first.pluginData }, 1, { l: 0.6, c: 0.1, h: 400 })
    expect(second.pluginData).toContainEqual(foreign)
    expect(oklchAnnotations(second)).toEqual([{ version: 1, kind: 'fill', index: 1, color: { l: 0.6, c: 0.1, h: 40, a: 1 } }])
    expect(second.fills[0]).toEqual(solid(0, 0, 0))
  })

  test('a translucent choice puts its alpha into the paint opacity once, not into the colour as well', () => {
    const { fills } = setFillOklchColor({ fills: [solid(0, 0, 0)], pluginData: [] }, 0, { l: 0.5, c: 0.1, h: 20, a: 0.4 })
    expect(fills[0]!.opacity).toBe(0.4)
    expect(fills[0]!.color.a).toBe(1)
  })

  test.each([
    ['fill', () => setFillOklchColor({ fills: [solid(0, 0, 0)], pluginData: [] }, 1, vividGreen), 'Fill 1 not found'],
    ['stroke', () => setStrokeOklchColor({ strokes: [], pluginData: [] }, 0, vividGreen), 'Stroke 0 not found'],
    ['negative fill', () => setFillOklchColor({ fills: [solid(0, 0, 0)], pluginData: [] }, -1, vividGreen), 'Fill -1 not found'],
  ])('an index outside the %s list fails', (_name, call, message) => {
    expect(call).toThrow(message)
  })
})
