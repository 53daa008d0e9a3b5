import { describe, expect, test } from 'vitest'
import { IdGenerator } from '../../model/graph/nodes/id-generator'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { decodeFigDocument, decodeFigDocumentWithRecords } from './decode-fig-document'
import { graphMessages } from './decode-worker-messages'
import { encodeNodeChangesContainer } from './encode-node-changes'
import { GraphReceiver } from './graph-receiver'
import { getLazyFigImport } from './lazy-fig-import'
import type { NodeChange } from './kiwi-records'
import { buildLargeFigFile } from './large-document'
import { parseFigArchive } from './parse-fig-archive'
import { buildFigPagesInSlices, populateAllFigPages, populateFigPages } from './populate-fig-pages'
import { fixture, fixtureNames, guid, node } from './test-support'
import { getOriginalFigBytes, registerOpenedBytes } from './opened-bytes'
import { openedStateChanged } from './opened-state'
import { sceneToNodeChanges } from './scene-to-node-changes'
import type { BuildGraphOptions } from './import/build-graph'

type Populate = NonNullable<BuildGraphOptions['populate']>

// Opening with only some pages built, then building the rest, must give the graph an open that
// builds everything at once gives.

const box = (x: number, y: number, w: number, h: number) => ({ size: { x: w, y: h }, transform: { m00: 1, m01: 0, m02: x, m10: 0, m11: 1, m12: y } })
const path = (...ids: number[]) => ({ guids: ids.map((id) => guid(id)) })

/** Components on their own page; instances with overrides, swaps and hugging text on pages after it. */
function madeUp(): NodeChange[] {
  return [
    node(0, 'DOCUMENT', null, ''),
    node(1, 'CANVAS', 0, '!', { name: 'First' }),
    node(2, 'CANVAS', 0, '"', { name: 'Later' }),
    node(3, 'CANVAS', 0, '#', { name: 'Components' }),
    node(4, 'CANVAS', 0, '$', { name: 'Internal', internalOnly: true }),
    node(20, 'SYMBOL', 3, 'a', { name: 'Icon', ...box(0, 0, 20, 20) }),
    node(21, 'ELLIPSE', 20, 'a', { name: 'Dot', ...box(0, 0, 20, 20) }),
    node(30, 'SYMBOL', 3, 'b', { name: 'Star', ...box(50, 0, 20, 20) }),
    node(31, 'STAR', 30, 'a', { name: 'Spike', ...box(0, 0, 10, 10) }),
    node(10, 'SYMBOL', 3, 'c', { name: 'Card', ...box(100, 0, 200, 100) }),
    node(11, 'TEXT', 10, 'a', { name: 'Title', ...box(10, 10, 100, 20), textData: { characters: 'Card' } }),
    node(13, 'INSTANCE', 10, 'b', { name: 'Icon', ...box(10, 60, 20, 20), symbolData: { symbolID: guid(20) } }),
    node(40, 'INSTANCE', 1, 'a', { ...box(0, 0, 200, 100), symbolData: { symbolID: guid(10) } }),
    node(50, 'FRAME', 2, 'a', { name: 'Stack', ...box(0, 0, 300, 200), stackMode: 'VERTICAL', stackSpacing: 4 }),
    node(51, 'TEXT', 50, 'a', {
      name: 'Hugging',
      ...box(0, 0, 80, 20),
      textAutoResize: 'NONE',
      textData: { characters: 'Grows' },
      derivedTextData: { layoutSize: { x: 80, y: 20 } },
    }),
    node(52, 'INSTANCE', 50, 'b', {
      ...box(0, 30, 200, 100),
      symbolData: {
        symbolID: guid(10),
        symbolOverrides: [
          { guidPath: path(11), textData: { characters: 'Hello' } },
          { guidPath: path(13), overriddenSymbolID: guid(30) },
        ],
      },
    }),
    node(53, 'GROUP', 2, 'b', { name: 'Group', ...box(400, 0, 50, 50) }),
    node(54, 'RECTANGLE', 53, 'a', { name: 'Inside', ...box(400, 0, 50, 50) }),
    // A leaf type holding a child: the child is built under it though its record was let go.
    node(58, 'TEXT', 54, 'a', { name: 'In a leaf', ...box(0, 0, 40, 10), textData: { characters: 'Odd' } }),
    node(60, 'INSTANCE', 4, 'a', { ...box(0, 0, 20, 20), symbolData: { symbolID: guid(20) } }),
    node(70, 'VARIABLE_SET', 4, 'b', { name: 'Colours', variableSetModes: [{ id: guid(71), name: 'Light' }] }),
    node(72, 'VARIABLE', 70, 'a', {
      name: 'Brand',
      variableResolvedType: 'COLOR',
      variableSetID: { guid: guid(70) },
      variableDataValues: { entries: [{ modeID: guid(71), variableData: { dataType: 'COLOR', value: { colorValue: { r: 1, g: 0, b: 0, a: 1 } } } }] },
    }),
    node(55, 'RECTANGLE', 2, 'c', {
      name: 'Brand box',
      fillPaints: [{ type: 'SOLID', color: { r: 0, g: 0, b: 1, a: 1 }, colorVar: { value: { alias: { guid: guid(72) } } } }],
    }),
    node(80, 'RECTANGLE', 4, 'c', { name: 'Green', styleType: 'FILL', fillPaints: [{ type: 'SOLID', color: { r: 0, g: 1, b: 0, a: 1 } }] }),
    node(56, 'RECTANGLE', 2, 'd', { name: 'Styled', styleIdForFill: { guid: guid(80) }, fillPaints: [{ type: 'SOLID', color: { r: 1, g: 0, b: 0, a: 1 } }] }),
    node(57, 'ELLIPSE', 2, 'e', {
      name: 'Plugged',
      pluginData: [
        { pluginID: 'p', key: 'k', value: 'v' },
        { pluginID: 'p', key: 'k', value: 'v' },
      ],
    }),
    // Stored again as removed: opening keeps the record before it, and so must what travels by place.
    { guid: guid(57), phase: 'REMOVED' },
    { guid: guid(52), phase: 'REMOVED' },
  ]
}

/** Keeps new node ids clear of the file's GUID texts, so that ids can be told from them in the records. */
function skipIdsPast(changes: NodeChange[]) {
  const last = Math.max(0, ...changes.map((change) => change.guid?.localID ?? 0))
  const ids = new IdGenerator(() => false)
  while (Number(ids.next().split(':')[1]) <= last);
}

/**
 * The graph's nodes in tree order, each node id replaced by its place in that order: two graphs
 * built in different orders get different ids for the same nodes.
 */
function canonical(graph: SceneGraph): unknown[] {
  const order: string[] = []
  const stack = [graph.rootId]
  while (stack.length > 0) {
    const id = stack.pop()!
    order.push(id)
    stack.push(...[...graph.getNode(id)!.childIds].reverse())
  }
  expect(order).toHaveLength(graph.nodes.size)
  const place = new Map(order.map((id, i) => [id, `#${i}`]))
  const rename = (value: unknown): unknown => {
    if (typeof value === 'string') return place.get(value) ?? value
    if (Array.isArray(value)) return value.map(rename)
    if (value instanceof Uint8Array || value === null || typeof value !== 'object') return value
    return Object.fromEntries(Object.entries(value).map(([key, item]) => [rename(key), rename(item)]))
  }
  // The instance index is a lookup: the order of its entries tells nothing.
  const instances = [...graph.instanceIndex].map(([id, set]) => `${String(rename(id))} ${[...set].map((i) => String(rename(i))).sort()}`).sort()
  return [...order.map((id) => rename(graph.getNode(id))), instances]
}

/**
 * Opened as the app does, the first page and component pages built by the page from the records the
 * decode worker sent ("planned"), or by the worker itself ("first-page"); the rest left for later.
 */
function openFirstPage(bytes: Uint8Array, populate: Populate = 'planned'): SceneGraph {
  const receiver = new GraphReceiver()
  let graph: SceneGraph | null = null
  const { graph: built, records } = decodeFigDocumentWithRecords(bytes, { populate })
  for (const { message, transfer } of graphMessages(built, { release: true, records })) {
    const received = structuredClone(message, { transfer })
    if (received.type === 'graph-part') receiver.receive(received)
    else if (received.type === 'graph') graph = receiver.finish(received.graph!)
  }
  return graph!
}

function openLazily(bytes: Uint8Array, populate: Populate): SceneGraph {
  const graph = openFirstPage(bytes, populate)
  populateAllFigPages(graph)
  return graph
}

function expectSameOpen(bytes: Uint8Array, populate: Populate = 'planned') {
  skipIdsPast(parseFigArchive(bytes).nodeChanges)
  const lazily = openLazily(bytes, populate)
  const atOnce = decodeFigDocument(bytes, {})
  expect(canonical(lazily)).toEqual(canonical(atOnce))
  return lazily
}

const POPULATE: Populate[] = ['planned', 'first-page']
const cases = fixtureNames('fig', '.fig').flatMap((name) => POPULATE.map((populate) => [name, populate] as const))

describe('a document opened page by page', () => {
  test.each(cases)('%s (%s): the same graph once every page is built', (name, populate) => {
    expectSameOpen(fixture(`fig/${name}`), populate)
  })

  test.each(POPULATE)('made-up pages (%s): instances, overrides, swaps, hugging text, colour variables, internal page', async (populate) => {
    const graph = expectSameOpen(await encodeNodeChangesContainer(madeUp()), populate)
    expect(graph.getPages(true).map((page) => graph.getChildren(page.id).length)).toEqual([1, 5, 3, 2])
    const named = (name: string) => [...graph.getAllNodes()].find((n) => n.name === name)!
    expect(named('Brand box').fills[0]?.color).toEqual({ r: 1, g: 0, b: 0, a: 1 })
    // Opening lays a shared style into the record and keeps a repeated plugin entry once.
    expect(named('Styled').fills[0]?.color).toEqual({ r: 0, g: 1, b: 0, a: 1 })
    expect(named('Plugged').pluginData).toHaveLength(1)
    expect(named('In a leaf').parentId).toBe(named('Inside').id)
  })

  test.each(POPULATE)('a layer stored under the document itself (%s): the worker builds the first page, its records read whole', async (populate) => {
    const changes = [
      node(0, 'DOCUMENT', null, ''),
      node(1, 'CANVAS', 0, '!', { name: 'First' }),
      node(2, 'CANVAS', 0, '#', { name: 'Later' }),
      node(10, 'FRAME', 0, '"', { name: 'Stray', ...box(0, 0, 50, 50), cornerRadius: 4 }),
      node(11, 'RECTANGLE', 1, 'a', { name: 'Kept', ...box(5, 5, 10, 10), opacity: 0.5 }),
      node(12, 'ELLIPSE', 2, 'a', { name: 'Later dot', ...box(0, 0, 8, 8), opacity: 0.25 }),
    ]
    const graph = expectSameOpen(await encodeNodeChangesContainer(changes), populate)
    const named = (name: string) => [...graph.getAllNodes()].find((n) => n.name === name)!
    expect([named('Stray').cornerRadius, named('Kept').opacity, named('Later dot').opacity]).toEqual([4, 0.5, 0.25])
  })

  test.each(POPULATE)('children of a stack sharing one position, stored out of order (%s): ordered along the stack as a whole read orders them', async (populate) => {
    const changes = [
      node(0, 'DOCUMENT', null, ''),
      node(1, 'CANVAS', 0, '!', { name: 'First' }),
      node(2, 'CANVAS', 0, '"', { name: 'Later' }),
      ...[1, 2].flatMap((page) => [
        node(10 * page, 'FRAME', page, 'a', { name: `Stack ${page}`, ...box(0, 0, 100, 300), stackMode: 'VERTICAL' }),
        node(10 * page + 1, 'RECTANGLE', 10 * page, 'a', { name: `Low ${page}`, ...box(0, 200, 10, 10) }),
        node(10 * page + 2, 'RECTANGLE', 10 * page, 'a', { name: `High ${page}`, ...box(0, 20, 10, 10) }),
        node(10 * page + 3, 'RECTANGLE', 10 * page, 'a', { name: `Middle ${page}`, ...box(0, 100, 10, 10) }),
      ]),
    ]
    const graph = expectSameOpen(await encodeNodeChangesContainer(changes), populate)
    const stack = (name: string) => graph.getChildren([...graph.getAllNodes()].find((n) => n.name === name)!.id).map((n) => n.name)
    expect([stack('Stack 1'), stack('Stack 2')]).toEqual([
      ['High 1', 'Middle 1', 'Low 1'],
      ['High 2', 'Middle 2', 'Low 2'],
    ])
  })

  test('a generated document of several pages', async () => {
    const file = await buildLargeFigFile(3_000)
    // The later pages' records reach the page as the file stored them, named by their place in it.
    const plans = [...getLazyFigImport(openFirstPage(file))!.pagePlans.values()].flat()
    expect(plans.filter((entry) => typeof entry === 'number').length).toBeGreaterThan(1_000)
    const graph = expectSameOpen(file)
    expect(graph.getPages().every((page) => page.childIds.length > 0)).toBe(true)
  })
})

test('the page builds the first page and the component pages from the records the worker sent, and reads the structure after', async () => {
  const bytes = await encodeNodeChangesContainer(madeUp())
  const { graph: built } = decodeFigDocumentWithRecords(bytes, { populate: 'planned' })
  // The worker built the pages alone.
  expect([...built.getAllNodes()].every((n) => n.type === 'CANVAS' || n.id === built.rootId)).toBe(true)
  const graph = openFirstPage(bytes)
  const children = (name: string) => graph.getChildren(graph.getPages(true).find((page) => page.name === name)!.id).map((n) => n.name)
  expect(children('First')).toEqual(['INSTANCE'])
  expect(children('Components')).toEqual(['Icon', 'Star', 'Card'])
  expect(children('Later')).toEqual([])
  // The structure compared before a save hands back the opened bytes is that of the built pages.
  registerOpenedBytes(graph, async () => bytes)
  expect(openedStateChanged(graph)).toBe(false)
  expect(await getOriginalFigBytes(graph)).toBe(bytes)
})

test('building a page left for later announces no node event: it is no edit and redraws nothing', async () => {
  const graph = openFirstPage(await encodeNodeChangesContainer(madeUp()))
  const events: string[] = []
  const record = (name: string) => () => void events.push(name)
  graph.onNodeEvents({ created: record('created'), updated: record('updated'), deleted: record('deleted'), reparented: record('reparented'), reordered: record('reordered') })
  const later = graph.getPages().find((page) => page.name === 'Later')!
  expect(later.childIds).toHaveLength(0)
  await buildFigPagesInSlices(graph, [later.id], { sliceMs: 0, yieldToPage: () => Promise.resolve() })
  expect(graph.getChildren(later.id).map((n) => n.name)).toEqual(['Stack', 'Group', 'Brand box', 'Styled', 'Plugged'])
  expect(events).toEqual([])
  graph.createNode('RECTANGLE', later.id)
  expect(events).toEqual(['created'])
})

test('a build at once of a page being built in slices finishes that build instead of starting a second', async () => {
  const graph = openFirstPage(await encodeNodeChangesContainer(madeUp()))
  const later = graph.getPages().find((page) => page.name === 'Later')!
  let resume = () => {}
  const sliced = buildFigPagesInSlices(graph, [later.id], { sliceMs: 0, yieldToPage: () => new Promise<void>((wake) => (resume = wake)) })
  expect(graph.getChildren(later.id).length).toBeLessThan(3)
  expect(populateFigPages(graph, [later.id])).toBe(true)
  const names = () => graph.getChildren(later.id).map((n) => n.name)
  expect(names()).toEqual(['Stack', 'Group', 'Brand box', 'Styled', 'Plugged'])
  resume()
  expect(await sliced).toBe(true)
  expect(names()).toEqual(['Stack', 'Group', 'Brand box', 'Styled', 'Plugged'])
  expect(populateAllFigPages(graph)).toBe(false)
})

test.each([
  ['before the document was registered as opened', false],
  ['after', true],
])('a layer of a page built later (%s) and then deleted stays deleted when the document is written', async (_, registeredFirst) => {
  const bytes = await encodeNodeChangesContainer(madeUp())
  const graph = openFirstPage(bytes)
  const later = graph.getPages().find((page) => page.name === 'Later')!
  if (registeredFirst) registerOpenedBytes(graph, async () => bytes)
  populateFigPages(graph, [later.id])
  if (!registeredFirst) registerOpenedBytes(graph, async () => bytes)
  const group = graph.getChildren(later.id).find((n) => n.name === 'Group')!
  graph.deleteNode(group.id)
  const parsed = parseFigArchive(bytes)
  const written = sceneToNodeChanges(graph, { nodeChanges: parsed.nodeChanges, blobs: parsed.blobs }).nodeChanges
  const names = written.map((change) => ('name' in change ? change.name : undefined))
  expect(names).toContain('Stack')
  expect(names).not.toContain('Group')
  expect(names).not.toContain('Inside')
})
