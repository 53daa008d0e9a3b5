import { expect, it } from 'vitest'
import { okhclFromPercent, withPaintColor } from './paint-color'

it('a half-transparent colour lands on a paint as an opaque colour at half opacity', () => {
  const fill = { type: 'SOLID' as const, color: { r: 0, g: 0, b: 0, a: 1 }, opacity: 1, visible: true }
  expect(withPaintColor(fill, { r: 1, g: 0, b: 0, a: 0.5 })).toEqual({ ...fill, color: { r: 1, g: 0, b: 0, a: 1 }, opacity: 0.5 })
})

it.each([
  [50, 0.5],
  [140, 1],
  [-3, 0],
])('%s %% is the channel %s', (percent, expected) => {
  expect(okhclFromPercent(percent)).toBe(expected)
})
