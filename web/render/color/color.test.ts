import { describe, expect, test } from 'vitest'
import { fillOklchAnnotation, setFillOklchColor } from '../../model/graph/nodes/oklch-annotations'
import type { Fill, Stroke } from '../../model/graph/nodes/paint-types'
import { cssColorFor, fillColorInfo, strokeColorInfo } from './color-info'
import { contrastRatio } from './contrast'

const solid = (r: number, g: number, b: number): Fill => ({ type: 'SOLID', color: { r, g, b, a: 1 }, opacity: 1, visible: true })
const stroke: Stroke = { color: { r: 0, g: 0, b: 0, a: 1 }, weight: 1, opacity: 1, visible: true, align: 'CENTER' }
const vividGreen = { l: 0.87, c: 0.29, h: 142 }

describe('OKLCH conversion', () => {
  test.each([
    ['white', 1, { r: 1, g: 1, b: 1 }],
    ['black', 0, { r: 0, g: 0, b: 0 }],
  ])('lightness at the end of the range gives %s in either target', (_name, l, expected) => {
    for (const colorSpace of ['srgb', 'display-p3'] as const) {
      const node = setFillOklchColor({ fills: [solid(0.5, 0.5, 0.5)], pluginData: [] }, 0, { l, c: 0.2, h: 30 })
      const info = fillColorInfo(node.fills[0]!, 0, node, { colorSpace })
      for (const channel of ['r', 'g', 'b'] as const) expect(info.color[channel]).toBeCloseTo(expected[channel], 4)
    }
  })
})

describe('colour information of paints', () => {
  const node = setFillOklchColor({ fills: [solid(0, 0, 0)], pluginData: [] }, 0, vividGreen)

  test('a green inside Display P3 but outside sRGB is exact in P3 and clipped in sRGB', () => {
    const p3 = fillColorInfo(node.fills[0]!, 0, node, { documentColorSpace: 'display-p3' })
    expect(p3).toMatchObject({ sourceSpace: 'oklch', targetSpace: 'display-p3', clipped: false })
    expect(Math.max(p3.color.r, p3.color.g, p3.color.b)).toBeGreaterThan(1)
    expect(p3.cssColor).toMatch(/^color\(display-p3 /)

    const srgb = fillColorInfo(node.fills[0]!, 0, node, { colorSpace: 'srgb', documentColorSpace: 'display-p3' })
    expect(srgb).toMatchObject({ sourceSpace: 'oklch', targetSpace: 'srgb', clipped: true })
    for (const channel of [srgb.color.r, srgb.color.g, srgb.color.b]) {
      expect(channel).toBeGreaterThanOrEqual(0)
      expect(channel).toBeLessThanOrEqual(1)
    }
    expect(srgb.cssColor).toMatch(/^rgb\(/)
  })

  test('a paint without an annotation paints its stored colour; the target defaults to Display P3', () => {
    const info = strokeColorInfo(stroke, 0, node)
    expect(info).toEqual({ color: { r: 0, g: 0, b: 0, a: 1 }, cssColor: 'color(display-p3 0 0 0)', sourceSpace: 'srgb', targetSpace: 'display-p3', clipped: false })
    expect(cssColorFor({ r: 1, g: 0, b: 0, a: 0.5 }, { colorSpace: 'srgb' })).toBe('rgba(255, 0, 0, 0.5)')
  })

  test('an unparsable annotation is ignored when reading', () => {
    const broken = { pluginData: [{ pluginId: 'brivel-design', key: 'okhcl', value: '{"version":1,"kind":"fill","index":0,"color":{"h":"x","c":0,"l":0}}' }] }
    expect(fillOklchAnnotation(broken, 0)).toBeUndefined()
    expect(fillColorInfo(solid(1, 0, 0), 0, broken).sourceSpace).toBe('srgb')
  })
})

test('black and white contrast 21 to 1', () => {
  expect(contrastRatio({ r: 0, g: 0, b: 0, a: 1 }, { r: 1, g: 1, b: 1, a: 1 })).toBeCloseTo(21, 10)
})
