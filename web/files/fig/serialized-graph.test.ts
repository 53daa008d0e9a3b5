import { expect, test } from 'vitest'
import { buildGraphFromNodeChanges } from './import/build-graph'
import { getLazyFigImport } from './lazy-fig-import'
import { deserializeSceneGraph, serializeSceneGraph } from './serialized-graph'
import { guid, node } from './test-support'
import { GRAPH_PART_SIZE, graphMessages } from './decode-worker-messages'
import { GraphReceiver } from './graph-receiver'

const changes = [
  node(0, 'DOCUMENT', null, ''),
  node(1, 'CANVAS', 0, '!'),
  node(3, 'CANVAS', 0, '"'),
  node(10, 'SYMBOL', 1, 'a', { name: 'C' }),
  node(11, 'RECTANGLE', 10, 'a'),
  node(12, 'INSTANCE', 3, 'a', { symbolData: { symbolID: guid(10) }, name: 'size=Large' }),
]

test('a graph survives structured cloning: nodes, instance index and the lazy import record', () => {
  const graph = buildGraphFromNodeChanges(changes, [], [], { populate: 'first-page' })
  const copy = deserializeSceneGraph(structuredClone(serializeSceneGraph(graph)))
  expect([...copy.nodes.keys()]).toEqual([...graph.nodes.keys()])
  for (const [id, node] of graph.nodes) expect(copy.getNode(id)).toEqual(node)
  expect(copy.rootId).toBe(graph.rootId)
  expect(copy.instanceIndex).toEqual(graph.instanceIndex)
  expect(getLazyFigImport(copy)?.populatedRootIds).toEqual(getLazyFigImport(graph)?.populatedRootIds)
  const instance = [...copy.getAllNodes()].find((n) => n.type === 'INSTANCE')!
  expect(Object.getPrototypeOf(instance.componentPropertyValues)).toBeNull()
  expect(instance.componentPropertyValues.size).toBe('Large')
})

test('stored text pictures are dropped and missing guides become empty', () => {
  const graph = buildGraphFromNodeChanges(changes, [], [])
  const data = serializeSceneGraph(graph)
  const [id, first] = data.nodes[1]!
  Object.assign(first, { textPicture: new Uint8Array([1, 2, 3]), guides: undefined })
  const copy = deserializeSceneGraph(data)
  expect(copy.getNode(id)).toMatchObject({ textPicture: null, guides: [] })
})

test('a large graph sent in parts arrives whole, node changes for later pages included', () => {
  const many = [...changes]
  for (let i = 100; i < 100 + 2 * GRAPH_PART_SIZE; i++) many.push(node(i, i % 2 ? 'INSTANCE' : 'RECTANGLE', 3, 'b', { symbolData: { symbolID: guid(10) } }))
  const graph = buildGraphFromNodeChanges(many, [], [], { populate: 'first-page' })
  const messages = graphMessages(serializeSceneGraph(graph))
  expect(messages.filter((message) => message.type === 'graph-part').length).toBeGreaterThan(3)
  const receiver = new GraphReceiver()
  let copy = null as ReturnType<typeof deserializeSceneGraph> | null
  for (const message of messages.map((m) => structuredClone(m))) {
    if (message.type === 'graph-part') receiver.receive(message)
    else if (message.type === 'graph') copy = receiver.finish(message.graph!)
  }
  expect([...copy!.nodes.keys()]).toEqual([...graph.nodes.keys()])
  expect([...getLazyFigImport(copy!)!.changeMap.keys()]).toEqual([...getLazyFigImport(graph)!.changeMap.keys()])
  expect(getLazyFigImport(copy!)!.guidToNodeId).toEqual(getLazyFigImport(graph)!.guidToNodeId)
})
