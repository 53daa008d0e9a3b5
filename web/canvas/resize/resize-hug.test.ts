import { expect, it } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import type { NodeChanges } from '../../model/graph/nodes/node-types'
import { handlePoints } from '../../model/graph/tree/transform'
import { layoutAdapter } from '../../render/layout/layout-adapter'
import type { HandleName } from '../tools/transform-handles'
import { beginResize, finishResize, updateResize } from './resize-gesture'

it.each<[string, HandleName, number, number, NodeChanges]>([
  ['the width of a hugging row', 'e', 60, 0, { width: 160, height: 40, primaryAxisSizing: 'FIXED', counterAxisSizing: 'HUG' }],
  ['the height of a hugging row', 's', 0, 30, { width: 100, height: 70, primaryAxisSizing: 'HUG', counterAxisSizing: 'FIXED' }],
  ['both sides of a hugging row', 'se', 60, 30, { width: 160, height: 70, primaryAxisSizing: 'FIXED', counterAxisSizing: 'FIXED' }],
])('dragging a handle resizes %s and makes that axis fixed; undo hugs again', (_name, handle, dx, dy, expected) => {
  const { store } = testStore(undefined, { layout: layoutAdapter })
  const graph = store.graph
  const page = store.state.currentPageId
  const frame = graph.createNode('FRAME', page, { width: 10, height: 10, layoutMode: 'HORIZONTAL', primaryAxisSizing: 'HUG', counterAxisSizing: 'HUG' })
  graph.createNode('RECTANGLE', frame.id, { width: 40, height: 40 })
  graph.createNode('RECTANGLE', frame.id, { width: 60, height: 40 })
  store.runLayoutForNode(frame.id)
  expect(graph.getNode(frame.id)).toMatchObject({ width: 100, height: 40 })
  store.select([frame.id])
  const start = handlePoints(graph.getNode(frame.id)!, graph)[handle]
  const drag = beginResize(start.x, start.y, store)!
  updateResize(drag, start.x + dx, start.y + dy, false, store, false)
  finishResize(drag, store)
  expect(graph.getNode(frame.id)).toMatchObject(expected)
  store.undo.undo()
  expect(graph.getNode(frame.id)).toMatchObject({ width: 100, height: 40, primaryAxisSizing: 'HUG', counterAxisSizing: 'HUG' })
  store.undo.redo()
  expect(graph.getNode(frame.id)).toMatchObject(expected)
})
