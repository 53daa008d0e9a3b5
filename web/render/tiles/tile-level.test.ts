import { describe, expect, test } from 'vitest'
import { tileLevel } from './tile-level'

describe('tileLevel', () => {
  test.each([
    [1, 1],
    [1.1, 1.25],
    [2, 2],
    [0.25, 0.25],
    [0.2, 0.125],
    [0.1, 0.0625],
    [0.001, 0.015625],
    [0, 1],
    [-3, 1],
    [Number.NaN, 1],
    [Number.POSITIVE_INFINITY, 1],
  ])('a device scale of %s renders at level %s', (scale, level) => {
    expect(tileLevel(scale)).toBe(level)
  })
})
