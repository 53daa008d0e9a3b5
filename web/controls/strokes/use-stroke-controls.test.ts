// @vitest-environment happy-dom
import { expect, it } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import { mountComposable } from '../test-support/mount-composable'
import { MIXED } from '../selection/mixed'
import { useStrokeControls } from './use-stroke-controls'

const stroke = { color: { r: 0, g: 0, b: 0, a: 1 }, weight: 1, opacity: 1, visible: true, align: 'CENTER' as const }

function twoStroked() {
  const { store } = testStore()
  const page = store.state.currentPageId
  const network = { vertices: [{ x: 0, y: 0, strokeCap: 'ROUND' as const }, { x: 10, y: 0 }], segments: [], regions: [] }
  const ids = [
    store.graph.createNode('VECTOR', page, { strokes: [stroke], strokeMiterLimit: 4, vectorNetwork: network }).id,
    store.graph.createNode('RECTANGLE', page, { strokes: [stroke], strokeMiterLimit: 10 }).id,
  ]
  store.setSelectedIds(new Set(ids))
  const { result } = mountComposable(store, useStrokeControls)
  return { store, ids, strokes: result, node: (k: number) => store.graph.getNode(ids[k]!)! }
}

it('a vertex with its own cap makes the cap mixed; setting a cap clears it on every node in one step', () => {
  const { store, strokes, node } = twoStroked()
  expect(strokes.cap.value).toBe(MIXED)
  strokes.setCap('SQUARE')
  expect(node(0).vectorNetwork?.vertices.map((vertex) => vertex.strokeCap)).toEqual([undefined, undefined])
  expect([node(0).strokes[0]?.cap, node(1).strokeCap]).toEqual(['SQUARE', 'SQUARE'])
  expect(strokes.cap.value).toBe('SQUARE')
  expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Change stroke cap'])
})

it('a miter-limit scrub is one step restoring each node, with values below 1 raised to 1', () => {
  const { store, strokes, node } = twoStroked()
  strokes.updateMiterLimit(0.2)
  expect([node(0).strokeMiterLimit, node(1).strokeMiterLimit]).toEqual([1, 1])
  strokes.updateMiterLimit(6)
  strokes.commitMiterLimit(6)
  expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Change stroke miter limit'])
  store.undo.undo()
  expect([node(0).strokeMiterLimit, node(1).strokeMiterLimit]).toEqual([4, 10])
})
