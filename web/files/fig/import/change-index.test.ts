import { describe, expect, it } from 'vitest'
import type { NodeChange } from '../kiwi-records'
import { indexChanges } from './change-index'

const guid = (localID: number) => ({ sessionID: 1, localID })

function change(localID: number, parent: number | null, position: string, fields: NodeChange = {}): NodeChange {
  return { guid: guid(localID), phase: 'CREATED', ...(parent === null ? {} : { parentIndex: { guid: guid(parent), position } }), ...fields }
}

describe('indexChanges', () => {
  it('links each parent to its children in position order, a leaf reached through its parent', () => {
    const index = indexChanges([change(1, null, ''), change(3, 1, 'b'), change(2, 1, 'a'), change(4, 2, 'a')])
    expect(index.childrenOf.get('1:1')).toEqual(['1:2', '1:3'])
    const root = index.parents.get('1:1')!
    expect(root.children!.map((entry) => [entry.guid, entry.place])).toEqual([
      ['1:2', 2],
      ['1:3', 1],
    ])
    // The child that has children is the same entry as the one its parent lists.
    expect(root.children![0]).toBe(index.parents.get('1:2'))
    expect(index.parents.has('1:3')).toBe(false)
  })

  it('takes the later change of a GUID stored twice, with its place, in the order of the first', () => {
    const first = change(2, 1, 'a', { name: 'first' })
    const later = change(2, 1, 'a', { name: 'later' })
    const index = indexChanges([change(1, null, ''), first, change(3, 1, 'b'), later])
    expect(index.changeMap.get('1:2')).toBe(later)
    expect([...index.changeMap.keys()]).toEqual(['1:1', '1:2', '1:3'])
    const [entry] = index.parents.get('1:1')!.children!
    expect(entry).toMatchObject({ guid: '1:2', change: later, place: 3 })
  })

  it('leaves out removed changes and keeps the change they would have replaced', () => {
    const kept = change(2, 1, 'a')
    const index = indexChanges([change(1, null, ''), kept, change(2, 1, 'a', { phase: 'REMOVED' }), change(5, 1, 'c', { phase: 'REMOVED' })])
    expect(index.changeMap.get('1:2')).toBe(kept)
    expect(index.childrenOf.get('1:1')).toEqual(['1:2'])
  })

  it('orders the children of a parent no change stores', () => {
    const index = indexChanges([change(3, 9, 'b'), change(2, 9, 'a')])
    expect(index.childrenOf.get('1:9')).toEqual(['1:2', '1:3'])
  })
})
