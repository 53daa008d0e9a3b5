import { expect, test } from 'vitest'
import { SceneGraph } from '../model/graph/tree/scene-graph'
import { resolveSlideTargets } from './slide-targets'

test('the document gives the top-level nodes of every page; other scopes resolve as any export', () => {
  const graph = new SceneGraph()
  const first = graph.getPages()[0]!
  const second = graph.addPage('Two')
  const a = graph.createNode('FRAME', first.id)
  const b = graph.createNode('FRAME', second.id)
  expect(resolveSlideTargets({ graph, target: { scope: 'document' } })).toEqual({ pageId: first.id, nodeIds: [a.id, b.id] })
  expect(resolveSlideTargets({ graph, target: { scope: 'page', pageId: second.id } })).toEqual({ pageId: second.id, nodeIds: [b.id] })
})
