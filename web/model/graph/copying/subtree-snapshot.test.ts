import { expect, it } from 'vitest'
import { SceneGraph } from '../tree/scene-graph'
import { restoreSubtree, snapshotSubtree } from './subtree-snapshot'

it('a deleted subtree comes back under its old ids, at its old index, with its fields', () => {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!
  const first = graph.createNode('RECTANGLE', page.id, { name: 'first' })
  const frame = graph.createNode('FRAME', page.id, { name: 'frame', fills: [] })
  const inner = graph.createNode('TEXT', frame.id, { text: 'Hi' })
  const last = graph.createNode('ELLIPSE', page.id)
  const snapshot = snapshotSubtree(graph, frame.id)
  graph.deleteNode(frame.id)
  graph.updateNode(first.id, { name: 'changed later' })
  restoreSubtree(graph, snapshot, 1)
  expect(graph.getNode(page.id)!.childIds).toEqual([first.id, frame.id, last.id])
  expect(graph.getNode(frame.id)).toMatchObject({ name: 'frame', parentId: page.id, childIds: [inner.id] })
  expect(graph.getNode(inner.id)).toMatchObject({ text: 'Hi', parentId: frame.id })
  restoreSubtree(graph, snapshot, 1)
  expect(graph.getNode(page.id)!.childIds).toEqual([first.id, frame.id, last.id])
})
