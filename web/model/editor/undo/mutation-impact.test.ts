import { expect, it } from 'vitest'
import { SceneGraph } from '../../graph/tree/scene-graph'
import { impactedNodeIds, trackGraphImpact } from './mutation-impact'

function pageOf(graph: SceneGraph): string {
  return graph.getPages()[0]?.id as string
}

it('a node moved from P to Q lists the node, P and Q', async () => {
  const graph = new SceneGraph()
  const p = graph.createNode('FRAME', pageOf(graph))
  const q = graph.createNode('FRAME', pageOf(graph))
  const a = graph.createNode('RECTANGLE', p.id)
  const { impact } = await trackGraphImpact(graph, () => graph.reparentNode(a.id, q.id))
  expect(impactedNodeIds(impact)).toEqual([a.id, p.id, q.id])
})

it('records creations, deletions with their parents, and a reorder within one parent without a previous parent', async () => {
  const graph = new SceneGraph()
  const page = pageOf(graph)
  const frame = graph.createNode('FRAME', page)
  const doomed = graph.createNode('RECTANGLE', frame.id)
  const kept = graph.createNode('RECTANGLE', frame.id)
  const { result, impact } = await trackGraphImpact(graph, async () => {
    await Promise.resolve()
    graph.reorderChild(kept.id, frame.id, 0)
    graph.deleteNode(doomed.id)
    graph.updateNodePreview(frame.id, { x: 40 })
    return graph.createNode('TEXT', page).id
  })
  expect([...impact.createdNodeIds]).toEqual([result])
  expect([...impact.deletedNodeIds]).toEqual([doomed.id])
  expect([...impact.previousParentIds]).toEqual([frame.id])
  expect([...impact.currentParentIds]).toEqual([frame.id, page])
  expect(impact.changedNodeIds.has(frame.id)).toBe(false)
})

it('stops listening when the action fails and passes the error on', async () => {
  const graph = new SceneGraph()
  const failure = new Error('nope')
  await expect(trackGraphImpact(graph, async () => { throw failure })).rejects.toBe(failure)
  expect(graph.emitter.events['node:updated'] ?? []).toHaveLength(0)
})
