// Layout guides as the panel edits them, kept in the file's own record form (type, axis, numSections,
// pattern STRIPES or GRID), which the file reader hands over as it is.
import type { LayoutGrid } from '../../../model/graph/nodes/node-types'

export type GuidePattern = 'COLUMNS' | 'ROWS' | 'GRID'

export interface GuideView {
  pattern: GuidePattern
  count: number
  gutterSize: number
  offset: number
  sectionSize: number
  visible: boolean
}

const number = (value: unknown, fallback: number) => (typeof value === 'number' && Number.isFinite(value) ? value : fallback)

/** Columns, rows or a grid: a grid pattern is a grid; otherwise the axis says rows (Y) or columns. */
export function readGuide(record: LayoutGrid): GuideView {
  const pattern: GuidePattern = record.pattern === 'GRID' ? 'GRID' : record.axis === 'Y' ? 'ROWS' : 'COLUMNS'
  return {
    pattern,
    count: number(record.count, number(record.numSections, 1)),
    gutterSize: number(record.gutterSize, 0),
    offset: number(record.offset, 0),
    sectionSize: number(record.sectionSize, 0),
    visible: record.visible !== false,
  }
}

export function defaultGuide(): LayoutGrid {
  return {
    type: 'STRETCH', axis: 'X', pattern: 'STRIPES', visible: true, numSections: 5, gutterSize: 20, offset: 0, sectionSize: 0,
    color: { r: 1, g: 0, b: 0, a: 0.1 },
  } as LayoutGrid
}

/** The record with the pattern chosen; a grid needs a section size of at least 1. */
export function withPattern(record: LayoutGrid, pattern: GuidePattern): LayoutGrid {
  if (pattern === 'GRID') return { ...record, pattern: 'GRID', sectionSize: Math.max(1, number(record.sectionSize, 10) || 10) } as LayoutGrid
  return { ...record, pattern: 'STRIPES', axis: pattern === 'ROWS' ? 'Y' : 'X' } as LayoutGrid
}

type Field = 'count' | 'gutterSize' | 'offset' | 'sectionSize'

/** The record with one field set; the count is the file's number of sections. */
export function withField(record: LayoutGrid, field: Field, value: number): LayoutGrid {
  const rest: Record<string, unknown> = { ...record }
  delete rest.count
  return (field === 'count' ? { ...rest, numSections: Math.max(1, Math.round(value)) } : { ...rest, [field]: value }) as LayoutGrid
}
