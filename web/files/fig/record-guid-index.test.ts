import { describe, expect, it } from 'vitest'
import { RecordGuidIndex } from './record-guid-index'

describe('finding records by GUID text', () => {
  const index = new RecordGuidIndex()
  index.set(0, 0, 0)
  index.set(1, 5, 1)
  index.set(12, 345, 2)
  index.set(4294967295, 4294967295, 3)
  index.set(1, 5, 4)
  index.set(2, 2 ** 31, 5)

  it.each([
    ['0:0', 0],
    ['12:345', 2],
    ['4294967295:4294967295', 3],
    ['2:2147483648', 5],
    // Filed again: the later record, as a map of them holds.
    ['1:5', 4],
    // Only the text a record's GUID is written as names it.
    ['01:5', -1],
    ['1:05', -1],
    ['+1:5', -1],
    ['1:5 ', -1],
    ['1:5:0', -1],
    ['1', -1],
    [':5', -1],
    ['1:', -1],
    ['', -1],
    ['4294967296:0', -1],
    ['12:346', -1],
    ['3:345', -1],
  ])('%s → %i', (text, position) => {
    expect(index.find(text)).toBe(position)
  })

  it('finds far-off local ids before and after the ids around them fill the table past them', () => {
    const grown = new RecordGuidIndex()
    grown.set(7, 50_000, 0)
    expect(grown.find('7:50000')).toBe(0)
    for (let localId = 1; localId <= 20_000; localId++) grown.set(7, localId, localId)
    expect(grown.find('7:50000')).toBe(0)
    expect(grown.find('7:20000')).toBe(20_000)
    expect(grown.find('7:20001')).toBe(-1)
    grown.set(7, 50_000, 30_000)
    expect(grown.find('7:50000')).toBe(30_000)
  })
})
