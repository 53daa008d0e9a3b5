import { describe, expect, it } from 'vitest'
import { randomHex, randomIndex, randomInt32 } from './random-ids'

describe('randomHex', () => {
  it.each([
    [0, /^$/],
    [8, /^[0-9a-f]{16}$/],
    [undefined, /^[0-9a-f]{32}$/],
    [70000, /^[0-9a-f]{140000}$/],
  ])('%s bytes', (bytes, pattern) => {
    expect(randomHex(bytes)).toMatch(pattern)
  })

  it.each([2.5, -1, Number.NaN, Infinity])('refuses %s', (bytes) => {
    expect(() => randomHex(bytes)).toThrow(new RangeError('bytes must be a non-negative integer'))
  })

  it('differs between draws', () => {
    expect(randomHex(16)).not.toBe(randomHex(16))
  })
})

describe('randomInt32', () => {
  it('is a signed 32-bit integer', () => {
    const values = Array.from({ length: 50 }, randomInt32)
    for (const value of values) expect(value === (value | 0)).toBe(true)
    expect(new Set(values).size).toBeGreaterThan(1)
  })
})

describe('randomIndex', () => {
  it('always gives 0 for a length of 1', () => {
    for (let k = 0; k < 20; k++) expect(randomIndex(1)).toBe(0)
  })

  it('covers every index of a small length and nothing outside it', () => {
    const seen = new Set(Array.from({ length: 400 }, () => randomIndex(3)))
    expect([...seen].sort()).toEqual([0, 1, 2])
  })

  it('serves the largest length it can', () => {
    const value = randomIndex(2 ** 32)
    expect(Number.isInteger(value) && value >= 0 && value < 2 ** 32).toBe(true)
  })

  it.each([
    [0, 'length must be a positive integer'],
    [-3, 'length must be a positive integer'],
    [1.5, 'length must be a positive integer'],
    [Number.NaN, 'length must be a positive integer'],
    [2 ** 32 + 1, 'length must be at most 4294967296'],
    [Number.MAX_SAFE_INTEGER, 'length must be at most 4294967296'],
  ])('refuses %s instead of looping', (length, message) => {
    expect(() => randomIndex(length)).toThrow(new RangeError(message))
  })
})
