import { describe, expect, it } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { fractionalPosition, positionBetween, sceneToNodeChanges } from './scene-to-node-changes'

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

describe('GUIDs of a written document', () => {
  it('keeps a file GUID once and gives a duplicate a new one above every GUID of the file', () => {
    const graph = new SceneGraph()
    const page = graph.getPages()[0]!
    const original = graph.createNode('RECTANGLE', page.id, { name: 'Kept' })
    const copy = graph.createNode('RECTANGLE', page.id, { name: 'Copy' })
    for (const node of [original, copy]) node.source = { ...node.source, id: '5:9', editedFields: [] }
    const file = [{ guid: { sessionID: 5, localID: 9 }, type: 'RECTANGLE', name: 'Kept', unknownField: 7 }]
    const { nodeChanges } = sceneToNodeChanges(graph, { nodeChanges: file, blobs: [] })
    const [kept, duplicate] = ['Kept', 'Copy'].map((name) => nodeChanges.find((c) => c.name === name)!)
    expect(kept!.guid).toEqual({ sessionID: 5, localID: 9 })
    expect(kept!.unknownField).toBe(7)
    expect(duplicate!.guid!.sessionID).toBe(1)
    expect(duplicate!.guid!.localID).toBeGreaterThan(9)
    expect(duplicate!.unknownField).toBe(7)
  })
})
