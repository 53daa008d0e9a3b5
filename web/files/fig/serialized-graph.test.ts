import { describe, expect, it, test, vi } from 'vitest'
import { bindVariable } from '../../model/graph/variables/variable-binding'
import { resolveNumberVariable, resolveVariable } from '../../model/graph/variables/variable-resolution'
import { createCollection, createVariable, removeVariable } from '../../model/graph/variables/variables'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { buildGraphFromNodeChanges } from './import/build-graph'
import { getLazyFigImport } from './lazy-fig-import'
import { populateFigPages } from './populate-fig-pages'
import { deserializeSceneGraph, serializeSceneGraph } from './serialized-graph'
import { guid, node } from './test-support'
import { GRAPH_PART_SIZE, graphMessages } from './decode-worker-messages'
import { GraphReceiver } from './graph-receiver'
import { getOriginalFigBytes, registerOpenedBytes } from './opened-bytes'
import { importedRecordIds } from './opened-state'

const changes = [
  node(0, 'DOCUMENT', null, ''),
  node(1, 'CANVAS', 0, '!'),
  node(3, 'CANVAS', 0, '"'),
  node(10, 'SYMBOL', 1, 'a', { name: 'C' }),
  node(11, 'RECTANGLE', 10, 'a'),
  node(12, 'INSTANCE', 3, 'a', { symbolData: { symbolID: guid(10) }, name: 'size=Large' }),
]

/** A subtree's records with their children in place of child ids; node ids are left out, new ones differ between graphs. */
function subtree(graph: SceneGraph, id: string): unknown {
  const node: Record<string, unknown> = { ...graph.getNode(id)! }
  delete node.id
  delete node.parentId
  delete node.childIds
  return { ...node, children: graph.getNode(id)!.childIds.map((child) => subtree(graph, child)) }
}

test('a graph survives structured cloning: nodes, instance index and the lazy import record', () => {
  const graph = buildGraphFromNodeChanges(changes, [], [], { populate: 'first-page' })
  const copy = deserializeSceneGraph(structuredClone(serializeSceneGraph(graph)))
  expect([...copy.nodes.keys()]).toEqual([...graph.nodes.keys()])
  for (const [id, node] of graph.nodes) expect(copy.getNode(id)).toEqual(node)
  expect(copy.rootId).toBe(graph.rootId)
  expect(copy.instanceIndex).toEqual(graph.instanceIndex)
  expect(getLazyFigImport(copy)?.populatedRootIds).toEqual(getLazyFigImport(graph)?.populatedRootIds)
  expect(Object.getPrototypeOf(copy.getNode(graph.getPages()[0]!.childIds[0]!)!.componentPropertyValues)).toBeNull()
  // The page not built yet builds the same from the copy as from the original.
  const later = graph.getPages()[1]!.id
  expect(copy.getChildren(later)).toEqual([])
  expect(populateFigPages(copy, [later])).toBe(true)
  expect(populateFigPages(graph, [later])).toBe(true)
  expect(subtree(copy, later)).toEqual(subtree(graph, later))
  const instance = copy.getChildren(later)[0]!
  expect(instance.type).toBe('INSTANCE')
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

test('a large graph sent in packed parts arrives whole, node changes for later pages included', () => {
  const many = [...changes]
  for (let i = 100; i < 100 + 2 * GRAPH_PART_SIZE; i++) many.push(node(i, i % 2 ? 'INSTANCE' : 'RECTANGLE', 3, 'b', { symbolData: { symbolID: guid(10) } }))
  const graph = buildGraphFromNodeChanges(many, [], [], { populate: 'first-page' })
  const messages = [...graphMessages(graph)]
  expect(messages.filter(({ message }) => message.type === 'graph-part').length).toBeGreaterThan(3)
  const receiver = new GraphReceiver()
  let copy = null as ReturnType<typeof deserializeSceneGraph> | null
  for (const { message, transfer } of messages) {
    const received = structuredClone(message, { transfer })
    if (received.type === 'graph-part') receiver.receive(received)
    else if (received.type === 'graph') copy = receiver.finish(received.graph!)
  }
  expect([...copy!.nodes.keys()]).toEqual([...graph.nodes.keys()])
  for (const [id, original] of graph.nodes) expect(copy!.getNode(id)).toEqual(original)
  expect(copy!.instanceIndex).toEqual(graph.instanceIndex)
  const lazy = getLazyFigImport(copy!)!
  expect(lazy.changeMap).toEqual(getLazyFigImport(graph)!.changeMap)
  expect(lazy.guidToNodeId).toEqual(getLazyFigImport(graph)!.guidToNodeId)
  expect(lazy.populatedRootIds).toEqual(getLazyFigImport(graph)!.populatedRootIds)
  expect(lazy.pagePlans).toEqual(getLazyFigImport(graph)!.pagePlans)
  expect(lazy.pagePlans.get(graph.getPages()[1]!.id)).toHaveLength(1 + 2 * GRAPH_PART_SIZE)
  expect(lazy.pageChanges).toEqual(getLazyFigImport(graph)!.pageChanges)
})

test('a graph received in parts answers for its opened bytes until its layer order changes', async () => {
  const graph = buildGraphFromNodeChanges(changes, [], [], { populate: 'first-page' })
  const receiver = new GraphReceiver()
  let copy = null as ReturnType<typeof deserializeSceneGraph> | null
  for (const { message, transfer } of graphMessages(graph, { release: true })) {
    const received = structuredClone(message, { transfer })
    if (received.type === 'graph-part') receiver.receive(received)
    else if (received.type === 'graph') copy = receiver.finish(received.graph!)
  }
  expect(graph.nodes.size).toBe(0)
  const opened = new Uint8Array([1, 2, 3])
  registerOpenedBytes(copy!, async () => opened)
  expect(await getOriginalFigBytes(copy!)).toBe(opened)
  expect(importedRecordIds(copy!)).toEqual(new Set(['0:1', '1:3', '1:10', '1:11', '1:12']))
  // Made as a layout pass would: no node event, so only the layer order tells.
  copy!.withLayoutMutations(() => copy!.createNode('RECTANGLE', copy!.getPages()[0]!.id))
  expect(await getOriginalFigBytes(copy!)).toBeNull()
})

describe('ids after a reload', () => {
  /** The graph module and the transfer form as a freshly loaded page has them: the id counter starts again. */
  async function freshPage() {
    vi.resetModules()
    const { SceneGraph } = await import('../../model/graph/tree/scene-graph')
    const transfer = await import('./serialized-graph')
    return { SceneGraph, ...transfer }
  }

  it('new variables, collections and modes never take an id the document holds or still names', async () => {
    const before = await freshPage()
    const graph = new before.SceneGraph()
    const page = graph.getPages()[0]!.id
    const collection = createCollection(graph, 'Colors')
    const kept = createVariable(graph, 'Kept', 'FLOAT', collection.id, 1)
    const gone = createVariable(graph, 'Gone', 'FLOAT', collection.id, 2)
    const alias = createVariable(graph, 'Alias', 'FLOAT', collection.id, { aliasId: gone.id })
    const box = graph.createNode('RECTANGLE', page)
    bindVariable(graph, box.id, 'width', gone.id)
    removeVariable(graph, gone.id)
    graph.updateNode(box.id, { boundVariables: { width: gone.id } })
    const data = structuredClone(before.serializeSceneGraph(graph))

    const after = await freshPage()
    const reloaded = after.deserializeSceneGraph(data)
    const held = new Set<string>([...reloaded.nodes.keys(), ...reloaded.variables.keys(), ...reloaded.variableCollections.keys()])
    for (const c of reloaded.variableCollections.values()) for (const mode of c.modes) held.add(mode.modeId)
    held.add(gone.id)
    const made = [createCollection(reloaded, 'More'), createCollection(reloaded, 'Again')].flatMap((c) => [c.id, c.defaultModeId])
    for (let k = 0; k < 10; k++) made.push(createVariable(reloaded, `n${k}`, 'FLOAT', collection.id).id)
    for (const id of made) expect(held.has(id)).toBe(false)
    expect(new Set(made).size).toBe(made.length)
    expect(resolveVariable(reloaded, alias.id)).toBeUndefined()
    expect(resolveNumberVariable(reloaded, kept.id)).toBe(1)
  })
})
