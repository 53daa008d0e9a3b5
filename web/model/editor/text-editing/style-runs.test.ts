import { describe, expect, it } from 'vitest'
import type { StyleRun } from '../../graph/nodes/text-types'
import { applyStyleToRange, removeRangeFromRuns, shiftRunsForInsert, toggleBoldRuns, toggleDecorationRuns, toggleItalicRuns } from './style-runs'

const bold = (start: number, length: number): StyleRun => ({ start, length, style: { fontWeight: 700 } })

describe('runs follow inserted and removed text', () => {
  it.each([
    [2, [{ start: 0, length: 6 }]],
    [5, [{ start: 0, length: 5 }]],
    [0, [{ start: 1, length: 5 }]],
  ])('typing one character at %i next to a run over [0, 5)', (at, expected) => {
    expect(shiftRunsForInsert([bold(0, 5)], at, 1)).toMatchObject(expected)
  })

  it('removing [1, 3) from [0, 2) and [2, 5) leaves [0, 1) and [1, 3); a run wholly inside goes', () => {
    expect(removeRangeFromRuns([bold(0, 2), bold(2, 3)], 1, 2)).toMatchObject([
      { start: 0, length: 1 },
      { start: 1, length: 2 },
    ])
    expect(removeRangeFromRuns([bold(0, 1), bold(2, 2), bold(6, 1)], 1, 4)).toMatchObject([
      { start: 0, length: 1 },
      { start: 2, length: 1 },
    ])
  })

  it('styling a range merges equal neighbours into one run and ignores what lies past the text', () => {
    const runs = applyStyleToRange([{ start: 0, length: 3, style: { italic: true } }, bold(8, 5)], 3, 6, { italic: true }, 10)
    expect(runs).toEqual([
      { start: 0, length: 6, style: { italic: true } },
      { start: 8, length: 2, style: { fontWeight: 700 } },
    ])
  })
})

describe('bold, italic and underline toggles', () => {
  it('half bold becomes wholly bold in one merged run', () => {
    const { runs, newWeight } = toggleBoldRuns([bold(0, 2)], 0, 4, 400, 6)
    expect(newWeight).toBe(700)
    expect(runs).toEqual([bold(0, 4)])
  })

  it.each([
    ['a regular node drops the key', 400, []],
    ['a bold node stores 400 so the range shows regular', 700, [{ start: 1, length: 2, style: { fontWeight: 400 } }]],
  ])('un-bolding an all-bold range of %s', (_, ownWeight, expected) => {
    const { runs, newWeight } = toggleBoldRuns(ownWeight === 700 ? [] : [bold(1, 2)], 1, 3, ownWeight, 5)
    expect(newWeight).toBe(400)
    expect(runs).toEqual(expected)
  })

  it('italic and underline store the explicit off value over a node that carries them', () => {
    expect(toggleItalicRuns([], 0, 2, true, 4)).toEqual({ runs: [{ start: 0, length: 2, style: { italic: false } }], newItalic: false })
    expect(toggleDecorationRuns([], 0, 2, 'UNDERLINE', 'UNDERLINE', 4)).toEqual({ runs: [{ start: 0, length: 2, style: { textDecoration: 'NONE' } }], newDeco: 'NONE' })
    expect(toggleDecorationRuns([], 0, 2, 'UNDERLINE', 'STRIKETHROUGH', 4).newDeco).toBe('UNDERLINE')
  })
})
