// A CSS-grid subset for GRID frames: fixed, fraction and auto tracks, gaps, paddings, spans, explicit and
// automatic placement (row by row), and right-to-left columns. The flexbox engine has no grid of its own.
import type { GridTrack } from '../../model/graph/nodes/node-types'

export interface GridItemInput {
  /** 1-based start line; 0 or less places the item automatically on that axis. */
  column: number
  row: number
  columnSpan: number
  rowSpan: number
  width: number
  height: number
  stretchWidth: boolean
  stretchHeight: boolean
}

export interface GridInput {
  width: number
  /** Nothing sizes the rows by their content. */
  height?: number
  columns: readonly GridTrack[]
  rows: readonly GridTrack[]
  columnGap: number
  rowGap: number
  padding: { top: number; right: number; bottom: number; left: number }
  rtl: boolean
  items: readonly GridItemInput[]
}

export interface GridBox {
  x: number
  y: number
  width: number
  height: number
}

export interface GridSolution {
  width: number
  height: number
  items: GridBox[]
}

/** Tracks past this are not made: a stray span or start of millions must not exhaust memory. */
const MAX_TRACKS = 1000

interface Placement {
  column: number
  row: number
  columnSpan: number
  rowSpan: number
}

const finite = (value: number, fallback = 0) => (Number.isFinite(value) ? value : fallback)
const span = (value: number) => Math.min(MAX_TRACKS, Math.max(1, Math.floor(finite(value, 1))))
const line = (value: number) => (Number.isFinite(value) && value >= 1 ? Math.min(MAX_TRACKS, Math.floor(value)) - 1 : -1)

class Occupancy {
  private readonly cells = new Set<number>()

  fits(row: number, column: number, rowSpan: number, columnSpan: number): boolean {
    for (let r = row; r < row + rowSpan; r++) {
      for (let c = column; c < column + columnSpan; c++) if (this.cells.has(r * MAX_TRACKS * 2 + c)) return false
    }
    return true
  }

  take(place: Placement): void {
    for (let r = place.row; r < place.row + place.rowSpan; r++) {
      for (let c = place.column; c < place.column + place.columnSpan; c++) this.cells.add(r * MAX_TRACKS * 2 + c)
    }
  }
}

function place(items: readonly GridItemInput[], explicitColumns: number): { placements: Placement[]; columns: number } {
  const placements: Placement[] = new Array(items.length)
  const taken = new Occupancy()
  let columns = Math.max(1, explicitColumns)
  const normal = items.map((item) => ({ column: line(item.column), row: line(item.row), columnSpan: span(item.columnSpan), rowSpan: span(item.rowSpan) }))
  for (const item of normal) columns = Math.max(columns, item.column + item.columnSpan, item.column < 0 ? item.columnSpan : 0)
  columns = Math.min(columns, MAX_TRACKS)
  const fitColumn = (item: Placement, row: number, from: number) => {
    for (let column = from; column + item.columnSpan <= columns; column++) if (taken.fits(row, column, item.rowSpan, item.columnSpan)) return column
    return -1
  }
  // Items fixed on both axes first, then those fixed to a row, then the rest with a moving cursor (sparse flow).
  normal.forEach((item, i) => {
    if (item.column < 0 || item.row < 0) return
    placements[i] = item
    taken.take(item)
  })
  normal.forEach((item, i) => {
    if (item.row < 0 || item.column >= 0) return
    const column = Math.max(0, fitColumn(item, item.row, 0))
    placements[i] = { ...item, column }
    taken.take(placements[i])
  })
  let cursorRow = 0
  let cursorColumn = 0
  normal.forEach((item, i) => {
    if (item.row >= 0) return
    if (item.column >= 0) {
      if (item.column < cursorColumn) cursorRow++
      while (!taken.fits(cursorRow, item.column, item.rowSpan, item.columnSpan)) cursorRow++
      cursorColumn = item.column
    } else {
      for (;;) {
        const column = fitColumn(item, cursorRow, cursorColumn)
        if (column >= 0) {
          cursorColumn = column
          break
        }
        cursorRow++
        cursorColumn = 0
      }
    }
    placements[i] = { ...item, row: cursorRow, column: cursorColumn }
    taken.take(placements[i])
    cursorColumn += item.columnSpan
  })
  return { placements, columns }
}

type TrackKind = 'FIXED' | 'FR' | 'AUTO'

const kindOf = (track: GridTrack | undefined): TrackKind => (track?.sizing === 'FIXED' ? 'FIXED' : track?.sizing === 'FR' ? 'FR' : 'AUTO')

/**
 * Sizes the tracks of one axis: fixed tracks take their value, auto tracks their largest single-track item (then
 * spanning items widen the auto tracks they cross), fraction tracks share what is left of a definite size; without
 * fraction tracks the leftover stretches the auto tracks. With an indefinite size fractions size like auto tracks.
 */
function sizeTracks(templates: readonly GridTrack[], count: number, gap: number, available: number | undefined, contributions: { start: number; span: number; size: number }[]): number[] {
  const kinds = Array.from({ length: count }, (_, i) => kindOf(templates[i]))
  if (available === undefined) for (let i = 0; i < count; i++) if (kinds[i] === 'FR') kinds[i] = 'AUTO'
  const sizes = kinds.map((kind, i) => (kind === 'FIXED' ? Math.max(0, finite(templates[i]!.value)) : 0))
  for (const item of contributions) {
    if (item.span === 1 && kinds[item.start] === 'AUTO') sizes[item.start] = Math.max(sizes[item.start]!, item.size)
  }
  for (const item of contributions) {
    if (item.span === 1) continue
    const tracks = Array.from({ length: item.span }, (_, k) => item.start + k).filter((i) => i < count)
    const autos = tracks.filter((i) => kinds[i] === 'AUTO')
    const current = tracks.reduce((sum, i) => sum + sizes[i]!, 0) + gap * (item.span - 1)
    if (autos.length && item.size > current) for (const i of autos) sizes[i] = sizes[i]! + (item.size - current) / autos.length
  }
  if (available === undefined) return sizes
  const leftover = available - sizes.reduce((sum, size) => sum + size, 0) - gap * Math.max(0, count - 1)
  const fractions = kinds.reduce((sum, kind, i) => sum + (kind === 'FR' ? Math.max(0, finite(templates[i]!.value)) : 0), 0)
  if (fractions > 0) {
    for (let i = 0; i < count; i++) if (kinds[i] === 'FR') sizes[i] = Math.max(0, (leftover * Math.max(0, finite(templates[i]!.value))) / fractions)
  } else if (leftover > 0) {
    const autos = kinds.filter((kind) => kind === 'AUTO').length
    for (let i = 0; i < count; i++) if (kinds[i] === 'AUTO') sizes[i] = sizes[i]! + leftover / autos
  }
  return sizes
}

function offsets(sizes: number[], gap: number): number[] {
  const starts: number[] = []
  let at = 0
  for (const size of sizes) {
    starts.push(at)
    at += size + gap
  }
  return starts
}

export function solveGrid(input: GridInput): GridSolution {
  const { padding } = input
  const { placements, columns } = place(input.items, Math.min(MAX_TRACKS, input.columns.length))
  const rows = Math.min(MAX_TRACKS, placements.reduce((most, p) => Math.max(most, p.row + p.rowSpan), Math.max(1, input.rows.length)))
  const innerWidth = Math.max(0, finite(input.width) - padding.left - padding.right)
  const innerHeight = input.height === undefined ? undefined : Math.max(0, finite(input.height) - padding.top - padding.bottom)
  // A stretching item contributes nothing: its track decides its size, not the other way round.
  const columnSizes = sizeTracks(input.columns, columns, input.columnGap, innerWidth, placements.map((p, i) => ({ start: p.column, span: p.columnSpan, size: input.items[i]!.stretchWidth ? 0 : input.items[i]!.width })))
  const rowSizes = sizeTracks(input.rows, rows, input.rowGap, innerHeight, placements.map((p, i) => ({ start: p.row, span: p.rowSpan, size: input.items[i]!.stretchHeight ? 0 : input.items[i]!.height })))
  const columnStarts = offsets(columnSizes, input.columnGap)
  const rowStarts = offsets(rowSizes, input.rowGap)
  const extent = (starts: number[], sizes: number[], from: number, count: number) => {
    const last = Math.min(from + count, sizes.length) - 1
    return starts[last]! + sizes[last]! - starts[from]!
  }
  const items = placements.map((p, i) => {
    const item = input.items[i]!
    const areaWidth = extent(columnStarts, columnSizes, p.column, p.columnSpan)
    const areaHeight = extent(rowStarts, rowSizes, p.row, p.rowSpan)
    const width = item.stretchWidth ? areaWidth : item.width
    const height = item.stretchHeight ? areaHeight : item.height
    const x = input.rtl ? finite(input.width) - padding.right - columnStarts[p.column]! - width : padding.left + columnStarts[p.column]!
    return { x, y: padding.top + rowStarts[p.row]!, width, height }
  })
  const contentHeight = rowSizes.reduce((sum, size) => sum + size, 0) + input.rowGap * Math.max(0, rows - 1)
  return { width: finite(input.width), height: input.height ?? padding.top + contentHeight + padding.bottom, items }
}
