import { describe, expect, test } from 'vitest'
import type { SceneGraph } from '../../../model/graph/tree/scene-graph'
import type { NodeChange } from '../kiwi-records'
import { getLazyFigImport } from '../lazy-fig-import'
import { populateAllFigPages } from '../populate-fig-pages'
import { parseFigArchive } from '../parse-fig-archive'
import { fixture, fixtureNames, hasFixtures, node } from '../test-support'
import { buildGraphFromNodeChanges } from './build-graph'
import { NON_NODE_TYPES, sceneTypeOf } from './node-fields'

function countBy<T>(items: Iterable<T>, key: (item: T) => string | null) {
  const counts: Record<string, number> = {}
  for (const item of items) {
    const k = key(item)
    if (k !== null) counts[k] = (counts[k] ?? 0) + 1
  }
  return counts
}

function importFixture(name: string, populate?: 'first-page' | 'none') {
  const parsed = parseFigArchive(fixture(`fig/${name}`))
  return { parsed, graph: buildGraphFromNodeChanges(parsed.nodeChanges, parsed.blobs, parsed.images, { populate }) }
}

function firstPageNodes(graph: SceneGraph) {
  const page = graph.getPages()[0]!
  return graph.flattenTree(page.id).map((entry) => entry.node)
}

describe.skipIf(!hasFixtures)('real files', () => {
  test.each(fixtureNames('fig', '.fig'))('%s: every node of the file, once, by type', (name) => {
    const { parsed, graph } = importFixture(name)
    const live = new Map<string, NodeChange>()
    for (const change of parsed.nodeChanges) {
      if (change.guid && change.phase !== 'REMOVED') live.set(`${change.guid.sessionID}:${change.guid.localID}`, change)
    }
    const expected = countBy(live.values(), (change) =>
      NON_NODE_TYPES.has(change.type ?? '') ? null : change.type === 'CANVAS' ? 'CANVAS' : sceneTypeOf(change),
    )
    const imported = countBy(graph.getAllNodes(), (n) => (n.source.format === 'fig' && n.id !== graph.rootId ? n.type : null))
    expect(imported).toEqual(expected)
  })

  test('corners.fig: names, boxes, corners and paints of the first page', () => {
    const { graph } = importFixture('corners.fig')
    expect(graph.getPages().map((page) => page.name)).toEqual(['Page 1'])
    const byName = new Map(firstPageNodes(graph).map((n) => [n.name, n]))
    const rect = byName.get('rect radius=12, smoothing=0.6')!
    expect(rect).toMatchObject({ type: 'ROUNDED_RECTANGLE', width: 100, height: 100, cornerRadius: 12, cornerSmoothing: expect.closeTo(0.6, 5) })
    expect(rect.fills[0]).toMatchObject({ type: 'SOLID', visible: true })
    const frame = byName.get('frame radius=4:8:12:16')!
    expect(frame).toMatchObject({ type: 'FRAME', topLeftRadius: 4, topRightRadius: 8, bottomLeftRadius: 12, bottomRightRadius: 16 })
    const vector = byName.get('shape radius=4:8:12:16')!
    expect(vector.type).toBe('VECTOR')
    expect(vector.vectorNetwork?.vertices.length).toBeGreaterThan(2)
    expect(vector.strokeGeometry[0]?.commandsBlob.length).toBeGreaterThan(0)
  })

  test.each([
    ['noise_and_grain.fig', 'textWithNoiseEffect', { type: 'TEXT', text: 'Text with Noise', x: 0, y: 32, width: expect.closeTo(766.4, 1), height: 246 }],
    ['noise_and_grain.fig', 'Noise and Grain', { type: 'FRAME', x: -502, y: -330, width: 1410, height: 594 }],
    ['vector.fig', 'Complex', { type: 'VECTOR', x: 14, y: 10, width: 133, height: expect.closeTo(108, 3) }],
    ['stacks_wrap.fig', 'Rectangle 2', { type: 'ROUNDED_RECTANGLE', x: 64, y: 20, width: 40, height: 40 }],
  ])('%s: %s', (file, name, expected) => {
    const { graph } = importFixture(file)
    const found = firstPageNodes(graph).find((n) => n.name === name)
    expect(found).toMatchObject(expected)
  })

  test('noise_and_grain.fig: text keeps its font and its fills', () => {
    const { graph } = importFixture('noise_and_grain.fig')
    const text = firstPageNodes(graph).find((n) => n.type === 'TEXT')!
    expect(text.fontSize).toBeGreaterThan(0)
    expect(text.fontFamily).not.toBe('')
    expect(text.fills.length).toBeGreaterThan(0)
    expect(text.fills[0]!.color).toEqual({ r: expect.any(Number), g: expect.any(Number), b: expect.any(Number), a: 1 })
  })

  test('stacks_wrap.fig: auto layout with wrapping', () => {
    const { graph } = importFixture('stacks_wrap.fig')
    const frames = firstPageNodes(graph).filter((n) => n.layoutMode !== 'NONE')
    expect(frames.length).toBeGreaterThan(0)
    expect(frames.some((n) => n.layoutWrap === 'WRAP')).toBe(true)
  })

  test('the first page keeps the file’s order and the lazy record names what is built', () => {
    const { graph } = importFixture('vector.fig', 'first-page')
    const lazy = getLazyFigImport(graph)!
    expect(lazy.populatedRootIds.has(graph.getPages()[0]!.id)).toBe(true)
    for (const [guid, id] of lazy.guidToNodeId) expect(graph.getNode(id)?.source.id).toBe(guid)
  })
})

describe('made-up documents', () => {
  const doc = node(0, 'DOCUMENT', null, '')
  const page = node(1, 'CANVAS', 0, '!', { name: 'One' })

  test('without a DOCUMENT every parentless node lands on "Page 1"', () => {
    const graph = buildGraphFromNodeChanges([node(5, 'RECTANGLE', null, ''), node(6, 'ELLIPSE', 99, 'a')], [], [])
    expect(graph.getPages().map((p) => p.name)).toEqual(['Page 1'])
    expect(graph.getChildren(graph.getPages()[0]!.id).map((n) => n.type)).toEqual(['RECTANGLE', 'ELLIPSE'])
  })

  test('removed changes and changes without a GUID never become nodes; a later change replaces an earlier one', () => {
    const graph = buildGraphFromNodeChanges(
      [
        doc, page,
        node(5, 'RECTANGLE', 1, 'a', { name: 'first' }),
        node(5, 'RECTANGLE', 1, 'a', { name: 'second' }),
        node(6, 'RECTANGLE', 1, 'b', { phase: 'REMOVED' }),
        { type: 'RECTANGLE', name: 'no guid' },
      ],
      [],
      [],
    )
    expect(graph.getChildren(graph.getPages()[0]!.id).map((n) => n.name)).toEqual(['second'])
  })

  test('siblings by position text, ties in a horizontal stack by x', () => {
    const at = (x: number) => ({ m00: 1, m01: 0, m02: x, m10: 0, m11: 1, m12: 0 })
    const graph = buildGraphFromNodeChanges(
      [
        doc, page,
        node(2, 'FRAME', 1, 'a', { stackMode: 'HORIZONTAL' }),
        node(3, 'RECTANGLE', 2, 'b', { name: 'right', transform: at(50) }),
        node(4, 'RECTANGLE', 2, 'b', { name: 'left', transform: at(10) }),
        node(5, 'RECTANGLE', 2, 'a', { name: 'first', transform: at(90) }),
      ],
      [],
      [],
    )
    const frame = graph.getChildren(graph.getPages()[0]!.id)[0]!
    expect(graph.getChildren(frame.id).map((n) => n.name)).toEqual(['first', 'left', 'right'])
  })

  test.each([
    ['the first page, the pages holding components and internal pages, not the cover page', ['Intro', 'Later', 'Our cover', 'Parts', 'Hidden'], ['Intro', 'Parts', 'Hidden']],
    ['the first page shown, not only a first page that is internal', ['Hidden', 'Intro', 'Later', 'Parts'], ['Hidden', 'Intro', 'Parts']],
  ])('opening builds %s; the rest when shown', (_case, names, builtAtOpen) => {
    const changes = [doc]
    names.forEach((name, i) => {
      changes.push(node(10 + i, 'CANVAS', 0, String.fromCharCode(33 + i), { name, internalOnly: name === 'Hidden' }))
      changes.push(node(100 + i, name === 'Parts' ? 'SYMBOL' : 'RECTANGLE', 10 + i, 'a', { name: `On ${name}` }))
    })
    const graph = buildGraphFromNodeChanges(changes, [], [], { populate: 'first-page' })
    const built = graph.getPages(true).filter((p) => p.childIds.length > 0).map((p) => p.name)
    expect(built).toEqual(builtAtOpen)
    populateAllFigPages(graph)
    expect(graph.getPages(true).map((p) => graph.getChildren(p.id).map((n) => n.name))).toEqual(names.map((name) => [`On ${name}`]))
  })

  test('a deeply nested file imports without exhausting the stack', () => {
    const changes = [doc, page]
    for (let i = 2; i < 20_000; i++) changes.push(node(i, 'FRAME', i === 2 ? 1 : i - 1, 'a'))
    const graph = buildGraphFromNodeChanges(changes, [], [], { populate: 'none' })
    expect(graph.nodes.size).toBe(20_000)
  })

  test('variables: a colour paint takes its variable’s colour; a variable without values gets its type’s default', () => {
    const set = node(10, 'VARIABLE_SET', 1, 'a', { name: 'Colours', variableSetModes: [{ id: { sessionID: 1, localID: 11 }, name: 'Light' }] })
    const colour = node(12, 'VARIABLE', 10, 'a', {
      name: 'Brand',
      variableResolvedType: 'COLOR',
      variableSetID: { guid: { sessionID: 1, localID: 10 } },
      variableDataValues: { entries: [{ modeID: { sessionID: 1, localID: 11 }, variableData: { dataType: 'COLOR', value: { colorValue: { r: 1, g: 0, b: 0, a: 1 } } } }] },
    })
    const empty = node(13, 'VARIABLE', 77, 'b', { variableResolvedType: 'BOOLEAN' })
    const rect = node(14, 'RECTANGLE', 1, 'c', {
      fillPaints: [{ type: 'SOLID', color: { r: 0, g: 0, b: 1, a: 1 }, colorVar: { value: { alias: { guid: { sessionID: 1, localID: 12 } } } } }],
    })
    const graph = buildGraphFromNodeChanges([doc, page, set, colour, empty, rect], [], [])
    const node14 = [...graph.getAllNodes()].find((n) => n.source.id === '1:14')!
    expect(node14.fills[0]?.color).toEqual({ r: 1, g: 0, b: 0, a: 1 })
    expect(node14.boundVariables['fills/0/color']).toBe('1:12')
    expect(graph.variables.get('1:13')).toMatchObject({ collectionId: '1:77', valuesByMode: { default: false } })
    expect(graph.variableCollections.get('1:77')).toMatchObject({ name: 'Variables', modes: [{ modeId: 'default', name: 'Default' }] })
    expect([...graph.getAllNodes()].some((n) => n.id === '1:12' || n.id === '1:10')).toBe(false)
  })
})
