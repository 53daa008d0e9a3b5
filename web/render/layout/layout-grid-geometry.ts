// Bands and guide lines of a frame's layout grids (columns, rows or a square grid), in the frame's coordinates.
import type { LayoutGrid } from '../../model/graph/nodes/node-types'

export type LayoutGridPattern = 'COLUMNS' | 'ROWS' | 'GRID'
export type LayoutGridAlignment = 'MIN' | 'CENTER' | 'MAX' | 'STRETCH'

export interface LayoutGridBand {
  axis: 'x' | 'y'
  start: number
  end: number
}

export interface LayoutGridLine {
  axis: 'x' | 'y'
  position: number
}

export interface FrameSize {
  width: number
  height: number
}

/** A grid of a million sections would stall drawing and snapping; no real design needs more than this. */
export const MAX_LAYOUT_GRID_SECTIONS = 10_000

const numberOr = (value: unknown, fallback: number): number => (typeof value === 'number' && Number.isFinite(value) ? value : fallback)

export function layoutGridSectionCount(grid: LayoutGrid): number {
  const raw = grid.count ?? grid.numSections ?? 1
  if (typeof raw !== 'number' || !Number.isFinite(raw)) return 0
  return Math.min(MAX_LAYOUT_GRID_SECTIONS, Math.max(0, Math.floor(raw)))
}

export function layoutGridPattern(grid: LayoutGrid): LayoutGridPattern {
  if (grid.pattern === 'GRID' || grid.pattern === 'ROWS') return grid.pattern
  if (grid.axis === 'Y') return 'ROWS'
  return 'COLUMNS'
}

export function layoutGridAlignment(grid: LayoutGrid): LayoutGridAlignment {
  const alignment = grid.alignment ?? grid.type
  return alignment === 'CENTER' || alignment === 'MAX' || alignment === 'STRETCH' ? alignment : 'MIN'
}

interface Sections {
  axis: 'x' | 'y'
  count: number
  start: number
  size: number
  gutter: number
}

function sections(size: FrameSize, grid: LayoutGrid): Sections {
  const axis = layoutGridPattern(grid) === 'ROWS' ? 'y' : 'x'
  const extent = numberOr(axis === 'x' ? size.width : size.height, 0)
  const count = layoutGridSectionCount(grid)
  const offset = numberOr(grid.offset, 0)
  const gutter = numberOr(grid.gutterSize, 0)
  const alignment = layoutGridAlignment(grid)
  const gutters = Math.max(0, count - 1) * gutter
  const sectionSize = alignment === 'STRETCH' ? (count > 0 ? (extent - 2 * offset - gutters) / count : 0) : numberOr(grid.sectionSize, 0)
  const total = count * sectionSize + gutters
  const start = alignment === 'CENTER' ? (extent - total) / 2 + offset : alignment === 'MAX' ? extent - total - offset : offset
  return { axis, count, start, size: sectionSize, gutter }
}

export function layoutGridBands(size: FrameSize, grid: LayoutGrid): LayoutGridBand[] {
  if (grid.visible === false || layoutGridPattern(grid) === 'GRID') return []
  const { axis, count, start, size: section, gutter } = sections(size, grid)
  if (count <= 0 || !(section > 0)) return []
  return Array.from({ length: count }, (_, k) => {
    const bandStart = start + k * (section + gutter)
    return { axis, start: bandStart, end: bandStart + section }
  })
}

function squareLines(axis: 'x' | 'y', offset: number, step: number, extent: number): LayoutGridLine[] {
  const lines: LayoutGridLine[] = []
  for (let position = offset; position <= extent && lines.length < MAX_LAYOUT_GRID_SECTIONS; position += step) lines.push({ axis, position })
  return lines
}

export function layoutGridLines(size: FrameSize, grid: LayoutGrid): LayoutGridLine[] {
  if (grid.visible === false) return []
  if (layoutGridPattern(grid) === 'GRID') {
    const step = numberOr(grid.sectionSize, 0)
    if (!(step > 0)) return []
    const offset = numberOr(grid.offset, 0)
    return [...squareLines('x', offset, step, numberOr(size.width, 0)), ...squareLines('y', offset, step, numberOr(size.height, 0))]
  }
  return layoutGridBands(size, grid).flatMap((band) => [
    { axis: band.axis, position: band.start },
    { axis: band.axis, position: band.end },
  ])
}
