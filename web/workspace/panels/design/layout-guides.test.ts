import { expect, it } from 'vitest'
import type { LayoutGrid } from '../../../model/graph/nodes/node-types'
import { defaultGuide, readGuide, withField, withPattern } from './layout-guides'

const record = (fields: Record<string, unknown>) => fields as LayoutGrid

it.each([
  [{ axis: 'Y', numSections: 3 }, 'ROWS', 3],
  [{ axis: 'X' }, 'COLUMNS', 1],
  [{ pattern: 'GRID', sectionSize: 8 }, 'GRID', 1],
  [{ axis: 'Y', pattern: 'STRIPES', count: 4, numSections: 2 }, 'ROWS', 4],
])('%j reads as %s with count %i', (fields, pattern, count) => {
  expect(readGuide(record(fields))).toMatchObject({ pattern, count })
})

it('the default guide is five visible red columns 20 apart; patterns and the count write the file form', () => {
  expect(readGuide(defaultGuide())).toEqual({ pattern: 'COLUMNS', count: 5, gutterSize: 20, offset: 0, sectionSize: 0, visible: true })
  expect(withPattern(defaultGuide(), 'ROWS')).toMatchObject({ pattern: 'STRIPES', axis: 'Y' })
  expect(withPattern(defaultGuide(), 'GRID')).toMatchObject({ pattern: 'GRID', sectionSize: 10 })
  expect(withField(record({ count: 4, numSections: 4 }), 'count', 0)).toEqual({ numSections: 1 })
})
