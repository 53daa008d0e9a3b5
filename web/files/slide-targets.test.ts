import { expect, test } from 'vitest'
import { SceneGraph } from '../model/graph/tree/scene-graph'
import { buildGraphFromNodeChanges } from './fig/import/build-graph'
import { node } from './fig/test-support'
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

test.each([
  ['the document', 'document', ['On First', 'On Later', 'On Last']],
  ['a page not shown yet', 'page', ['On Later']],
] as const)('%s of an opened file covers pages not built yet', (_case, scope, names) => {
  const changes = [node(0, 'DOCUMENT', null, '')]
  ;['First', 'Later', 'Last'].forEach((name, i) => {
    changes.push(node(10 + i, 'CANVAS', 0, String.fromCharCode(33 + i), { name }))
    changes.push(node(20 + i, 'RECTANGLE', 10 + i, 'a', { name: `On ${name}` }))
  })
  const graph = buildGraphFromNodeChanges(changes, [], [], { populate: 'first-page' })
  const later = graph.getPages()[1]!
  expect(later.childIds).toEqual([])
  const target = scope === 'document' ? { scope } : { scope, pageId: later.id }
  const resolved = resolveSlideTargets({ graph, target })
  expect(resolved?.nodeIds.map((id) => graph.getNode(id)?.name)).toEqual(names)
})
