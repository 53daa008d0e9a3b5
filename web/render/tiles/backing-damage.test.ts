import { describe, expect, test } from 'vitest'
import { damagedArea, type ChildBounds } from './backing-damage'
import type { Bounds } from './scene-chunk'

const box = (x: number, y: number, size = 10): Bounds => ({ minX: x, minY: y, maxX: x + size, maxY: y + size })
// A 200 × 100 backing at zoom 2 whose page origin lies 50 px right of its left edge.
const geometry = { panX: 50, panY: 0, zoom: 2, dpr: 1, width: 200, height: 100 }
const drawn: ChildBounds = new Map([
  ['a', box(0, 0)],
  ['b', box(5, 5)],
  ['c', box(40, 30)],
])

describe('damagedArea', () => {
  test.each([
    ['a child moved: where it was and is, with the children there', 'a', { a: box(20, 0) }, { left: 49, top: 0, right: 111, bottom: 21, childIds: ['a', 'b'] }],
    ['a child changed in place', 'c', {}, { left: 129, top: 59, right: 151, bottom: 81, childIds: ['c'] }],
    ['a new child', 'd', { d: box(40, 30) }, { left: 129, top: 59, right: 151, bottom: 81, childIds: ['c', 'd'] }],
  ])('%s', (_, changed, now, expected) => {
    const current = new Map([...drawn, ...Object.entries(now)])
    const area = damagedArea(geometry, drawn, new Set([changed]), ['a', 'b', 'c', 'd'], (id) => current.get(id) ?? null, 0.5)
    expect(area).toMatchObject(expected)
  })

  test('a change outside the backing draws nothing, one past the share draws all again', () => {
    const outside = damagedArea(geometry, drawn, new Set(['d']), ['d'], () => box(500, 500), 0.5)
    expect(outside).toBe('none')
    const large = damagedArea(geometry, drawn, new Set(['d']), ['d'], () => box(-20, 0, 60), 0.5)
    expect(large).toBeNull()
  })

  test('the area in page space is the pixels drawn again', () => {
    const area = damagedArea(geometry, drawn, new Set(['c']), ['c'], (id) => drawn.get(id) ?? null, 0.5)
    expect(area).not.toBe('none')
    expect(area && area !== 'none' && area.world).toEqual({ x: 39.5, y: 29.5, w: 11, h: 11 })
  })
})
