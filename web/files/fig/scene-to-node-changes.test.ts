import { describe, expect, it } from 'vitest'
import { fractionalPosition, positionBetween } from './scene-to-node-changes'

describe('sibling positions', () => {
  it.each([
    [0, '!'],
    [93, '~'],
    [94, '~!'],
    [188, '~~!'],
  ])('child %i is at %s', (index, position) => expect(fractionalPosition(index)).toBe(position))

  it.each([
    [null, null],
    [null, '!C'],
    [null, '!'.repeat(3) + '#'],
    ['!C', '!D'],
    ['~', null],
    ['~~~', null],
    ['!', '"'],
    ['a', 'a!!'],
  ])('a position between %s and %s sorts strictly between them', (lo, hi) => {
    const between = positionBetween(lo, hi)!
    expect(between).not.toBeNull()
    if (lo !== null) expect(lo < between).toBe(true)
    if (hi !== null) expect(between < hi).toBe(true)
    expect(between).toMatch(/^[!-~]+$/)
  })

  it.each([
    [null, '!'],
    ['a', 'a!'],
  ])('finds none between %s and %s', (lo, hi) => expect(positionBetween(lo, hi)).toBeNull())
})
