import { expect, test } from 'vitest'
import type { LayoutGrid } from '../../model/graph/nodes/node-types'
import { layoutGridAlignment, layoutGridBands, layoutGridLines, layoutGridPattern, layoutGridSectionCount } from './layout-grid-geometry'

test('a stretched grid of 12 columns divides the frame less its gutters', () => {
  const grid: LayoutGrid = { pattern: 'COLUMNS', alignment: 'STRETCH', count: 12, gutterSize: 20, offset: 0, visible: true }
  const bands = layoutGridBands({ width: 1200, height: 800 }, grid)
  expect(bands).toHaveLength(12)
  expect(bands[0]!.end - bands[0]!.start).toBeCloseTo(980 / 12, 10)
  expect(bands[11]!.end).toBeCloseTo(1200, 10)
  expect(layoutGridLines({ width: 1200, height: 800 }, grid)).toHaveLength(24)
})

test.each([
  ['CENTER', 0, 40],
  ['CENTER', 5, 45],
  ['MAX', 5, 400 - 320 - 5],
  ['MIN', 5, 5],
])('a %s grid of 3 columns of 100 with offset %d starts at %d', (alignment, offset, start) => {
  const grid: LayoutGrid = { pattern: 'COLUMNS', alignment, count: 3, sectionSize: 100, gutterSize: 10, offset }
  expect(layoutGridBands({ width: 400, height: 100 }, grid)[0]).toEqual({ axis: 'x', start, end: start + 100 })
})

test('imported names read like the model names', () => {
  const imported: LayoutGrid = { axis: 'Y', type: 'MAX', numSections: 2, sectionSize: 10, gutterSize: 0, offset: 0 }
  expect(layoutGridPattern(imported)).toBe('ROWS')
  expect(layoutGridAlignment(imported)).toBe('MAX')
  expect(layoutGridBands({ width: 50, height: 50 }, imported)).toEqual([
    { axis: 'y', start: 30, end: 40 },
    { axis: 'y', start: 40, end: 50 },
  ])
})

test.each([
  [{ count: 50_000 }, 10_000],
  [{ count: 3.9 }, 3],
  [{ count: -2 }, 0],
  [{ count: 'many' }, 0],
  [{ count: Number.POSITIVE_INFINITY }, 0],
  [{}, 1],
])('section count of %j is %d', (grid, count) => {
  expect(layoutGridSectionCount(grid)).toBe(count)
})

test('a square grid draws lines every section size up to the frame edge on both axes', () => {
  const lines = layoutGridLines({ width: 20, height: 20 }, { pattern: 'GRID', sectionSize: 8 })
  expect(lines.filter((line) => line.axis === 'x').map((line) => line.position)).toEqual([0, 8, 16])
  expect(lines.filter((line) => line.axis === 'y').map((line) => line.position)).toEqual([0, 8, 16])
  expect(layoutGridBands({ width: 20, height: 20 }, { pattern: 'GRID', sectionSize: 8 })).toEqual([])
  expect(layoutGridLines({ width: 1e9, height: 0 }, { pattern: 'GRID', sectionSize: 1 })).toHaveLength(10_001)
})

test.each([
  ['invisible', { pattern: 'COLUMNS', count: 3, sectionSize: 10, visible: false }],
  ['zero-sized', { pattern: 'COLUMNS', count: 3, sectionSize: 0 }],
  ['square with no size', { pattern: 'GRID', sectionSize: -4 }],
])('an %s grid gives neither bands nor lines', (_name, grid) => {
  expect(layoutGridBands({ width: 100, height: 100 }, grid)).toEqual([])
  expect(layoutGridLines({ width: 100, height: 100 }, grid)).toEqual([])
})
