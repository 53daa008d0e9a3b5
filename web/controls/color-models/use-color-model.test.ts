import { expect, it, vi } from 'vitest'
import type { Color } from '../../model/graph/nodes/basic-types'
import { useColorModel, type ColorModelOptions } from './use-color-model'

function model(color: Color, extra: Partial<ColorModelOptions> = {}) {
  const onUpdate = vi.fn()
  return { onUpdate, model: useColorModel({ color, onUpdate, ...extra }) }
}

const halfRed = { r: 0.2, g: 0.4, b: 0.6, a: 0.5 }

it.each(['ff0000', '#ff0000', 'F00'])('hex %s gives opaque red channels and keeps the alpha', (text) => {
  const { model: colors, onUpdate } = model(halfRed)
  colors.updateHex(text)
  expect(onUpdate).toHaveBeenCalledWith({ r: 1, g: 0, b: 0, a: 0.5 })
})

it.each(['zz', '', '#12', 'red'])('unparsable hex %j keeps the current colour', (text) => {
  const { model: colors, onUpdate } = model(halfRed)
  expect(colors.updateHex(text)).toEqual(halfRed)
  expect(onUpdate).not.toHaveBeenCalled()
})

it('a hue on black becomes the fully saturated, fully bright colour of that hue', () => {
  const { model: colors, onUpdate } = model({ r: 0, g: 0, b: 0, a: 1 })
  colors.updateHue(120 + 360)
  expect(onUpdate).toHaveBeenCalledWith({ r: 0, g: 1, b: 0, a: 1 })
})

it('raising the saturation of white also brings its lightness to 50', () => {
  const { model: colors, onUpdate } = model({ r: 1, g: 1, b: 1, a: 1 })
  colors.updateHSLChannel('s', 50)
  expect(colors.hsl.value).toMatchObject({ s: 0, l: 100 })
  const written = onUpdate.mock.calls[0]?.[0] as Color
  expect(written.r).toBeCloseTo(0.75)
  expect(written.g).toBeCloseTo(0.25)
})

it('the same colour calls nothing', () => {
  const { model: colors, onUpdate } = model(halfRed)
  colors.updateColor({ ...halfRed })
  colors.updateRGBChannel('r', 0.2 * 255)
  expect(onUpdate).not.toHaveBeenCalled()
})

it('an OkHCL channel goes to the owner, the same value calls nobody, another channel throws', () => {
  const onUpdateOkHCL = vi.fn()
  const { model: colors, onUpdate } = model(halfRed, { okhcl: { h: 200, c: 0.1, l: 0.5, a: 1 }, onUpdateOkHCL })
  expect(colors.updateOkHCLChannel('l', 0.5)).toEqual({ h: 200, c: 0.1, l: 0.5, a: 1 })
  expect(colors.updateOkHCLChannel('h', 560)).toEqual({ h: 200, c: 0.1, l: 0.5, a: 1 })
  expect(colors.updateOkHCLChannel('c', -1)).toEqual({ h: 200, c: 0, l: 0.5, a: 1 })
  expect(onUpdateOkHCL.mock.calls).toEqual([[{ c: 0 }]])
  expect(onUpdate).not.toHaveBeenCalled()
  expect(() => colors.updateOkHCLChannel('x' as never, 1)).toThrow('Unsupported OkHCL channel')
  expect(() => colors.updateOkHCLChannel('toString' as never, 1)).toThrow('Unsupported OkHCL channel')
})

it('the slider tracks are CSS gradients over the colour', () => {
  const { model: colors } = model({ r: 1, g: 0, b: 0, a: 1 })
  expect(colors.sliderGradient.value.hslLightness).toBe('background: linear-gradient(to right, rgb(0, 0, 0), rgb(255, 0, 0), rgb(255, 255, 255));')
  expect(colors.hex.value).toBe('FF0000')
})
