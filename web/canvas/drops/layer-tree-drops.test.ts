import { expect, it } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import { layerDropDestination } from './layer-tree-drops'

function scene() {
  const { store } = testStore()
  const page = store.state.currentPageId
  const frame = store.graph.createNode('FRAME', page, { name: 'Frame' }).id
  const [a, b, c, d] = ['A', 'B', 'C', 'D'].map((name) => store.graph.createNode('RECTANGLE', frame, { name }).id)
  const inner = store.graph.createNode('FRAME', frame, { name: 'Inner' }).id
  return { store, page, frame, ids: { A: a!, B: b!, C: c!, D: d!, Inner: inner, Frame: frame } }
}

it.each([
  ['A below B', 'A', 'B', 'reorder-below', { parent: 'Frame', index: 1 }],
  ['D above B', 'D', 'B', 'reorder-above', { parent: 'Frame', index: 1 }],
  ['A into Inner', 'A', 'Inner', 'make-child', { parent: 'Inner', index: 0 }],
  ['A as a child of the rectangle B', 'A', 'B', 'make-child', null],
  ['the frame into its own child', 'Frame', 'Inner', 'make-child', null],
  ['the frame beside its own child', 'Frame', 'B', 'reorder-below', null],
  ['a layer onto itself', 'B', 'B', 'reorder-above', null],
] as const)('%s', (_, source, target, placement, expected) => {
  const { store, ids } = scene()
  const found = layerDropDestination(store, ids[source], ids[target], placement)
  expect(found).toEqual(expected && { parentId: ids[expected.parent], index: expected.index })
})

it('moving A below B through the store gives B, A, C, D with one step', () => {
  const { store, ids, frame } = scene()
  const destination = layerDropDestination(store, ids.A, ids.B, 'reorder-below')!
  store.structure.reorderChildWithUndo(ids.A, destination.parentId, destination.index)
  expect(store.graph.getNode(frame)!.childIds.map((id) => store.graph.getNode(id)!.name)).toEqual(['B', 'A', 'C', 'D', 'Inner'])
  expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Reorder'])
})
