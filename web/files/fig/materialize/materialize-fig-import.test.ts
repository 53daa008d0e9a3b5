import { describe, expect, test } from 'vitest'
import type { SceneGraph } from '../../../model/graph/tree/scene-graph'
import { buildGraphFromNodeChanges } from '../import/build-graph'
import type { NodeChange } from '../kiwi-records'
import { getLazyFigImport } from '../lazy-fig-import'
import { lazyFieldContext, planSteps } from '../import/page-plans'
import { runSteps } from '../../../model/editor/pages/run-in-slices'
import { guid, node } from '../test-support'
import { materializeFigImport } from './materialize-fig-import'
import { syncInstances } from '../../../model/graph/components/instances'

const box = (x: number, y: number, w: number, h: number) => ({
  size: { x: w, y: h },
  transform: { m00: 1, m01: 0, m02: x, m10: 0, m11: 1, m12: y },
})
const path = (...ids: number[]) => ({ guids: ids.map((id) => guid(id)) })
const text = (characters: string) => ({ characters })

// A card component (10) with a title (11), a hidden-by-property badge (12) and a nested icon instance
// (13) of an icon component (20, holding 21); an alternative icon component (30, holding 31 and 32).
function library(): NodeChange[] {
  return [
    node(0, 'DOCUMENT', null, ''),
    node(1, 'CANVAS', 0, '!', { name: 'Page' }),
    node(2, 'CANVAS', 0, '"', { name: 'Components' }),
    node(20, 'SYMBOL', 2, 'a', { name: 'Icon', ...box(0, 0, 20, 20) }),
    node(21, 'ELLIPSE', 20, 'a', { name: 'Dot', ...box(0, 0, 20, 20) }),
    node(30, 'SYMBOL', 2, 'b', { name: 'Star', ...box(50, 0, 20, 20) }),
    node(31, 'STAR', 30, 'a', { name: 'Spike', ...box(0, 0, 10, 10) }),
    node(32, 'STAR', 30, 'b', { name: 'Spike 2', ...box(10, 10, 10, 10) }),
    node(10, 'SYMBOL', 2, 'c', {
      name: 'Card',
      ...box(100, 0, 200, 100),
      componentPropDefs: [{ id: guid(90), name: 'Show badge', type: 'BOOL', initialValue: { boolValue: true } }],
    }),
    node(11, 'TEXT', 10, 'a', { name: 'Title', ...box(10, 10, 100, 20), textData: text('Card') }),
    node(12, 'RECTANGLE', 10, 'b', {
      name: 'Badge',
      ...box(170, 10, 20, 20),
      horizontalConstraint: 'MAX',
      componentPropRefs: [{ defID: guid(90), componentPropNodeField: 'VISIBLE' }],
    }),
    node(13, 'INSTANCE', 10, 'c', { name: 'Icon', ...box(10, 60, 20, 20), symbolData: { symbolID: guid(20) } }),
  ]
}

function instanceOn(graph: SceneGraph, sourceId: string) {
  return [...graph.getAllNodes()].find((n) => n.source.id === sourceId)!
}
const childNames = (graph: SceneGraph, id: string) => graph.getChildren(id).map((n) => n.name)

describe('materializeFigImport', () => {
  test('an instance gets copies of its component, nested instances included, linked to what they copy', () => {
    const graph = buildGraphFromNodeChanges([...library(), node(40, 'INSTANCE', 1, 'a', { ...box(0, 0, 200, 100), symbolData: { symbolID: guid(10) } })], [], [])
    const instance = instanceOn(graph, '1:40')
    expect(childNames(graph, instance.id)).toEqual(['Title', 'Badge', 'Icon'])
    const icon = graph.getChildren(instance.id)[2]!
    expect(childNames(graph, icon.id)).toEqual(['Dot'])
    expect(icon.componentId).toBe(instanceOn(graph, '1:13').id)
    expect(graph.getChildren(instance.id).every((n) => n.source.format === null)).toBe(true)
  })

  test('overrides by path: text, a swap of the nested instance, and a boolean property', () => {
    const graph = buildGraphFromNodeChanges(
      [
        ...library(),
        node(40, 'INSTANCE', 1, 'a', {
          ...box(0, 0, 200, 100),
          componentPropAssignments: [{ defID: guid(90), value: { boolValue: false } }],
          symbolData: {
            symbolID: guid(10),
            symbolOverrides: [
              { guidPath: path(11), textData: text('Hello') },
              { guidPath: path(13), overriddenSymbolID: guid(30) },
              { guidPath: path(404), textData: text('nowhere') },
            ],
          },
        }),
      ],
      [],
      [],
    )
    const [title, badge, icon] = graph.getChildren(instanceOn(graph, '1:40').id)
    expect(title?.text).toBe('Hello')
    expect(badge?.visible).toBe(false)
    expect(icon?.name).toBe('Star')
    expect(childNames(graph, icon!.id)).toEqual(['Spike', 'Spike 2'])
    expect(instanceOn(graph, '1:11').text).toBe('Card')
  })

  test('a file override is kept when the component is edited later', () => {
    const graph = buildGraphFromNodeChanges(
      [...library(), node(40, 'INSTANCE', 1, 'a', { ...box(0, 0, 200, 100), symbolData: { symbolID: guid(10), symbolOverrides: [{ guidPath: path(11), textData: text('Hello') }] } })],
      [],
      [],
    )
    const title = instanceOn(graph, '1:11')
    graph.updateNode(title.id, { text: 'Renamed', fontSize: 30 })
    syncInstances(graph, instanceOn(graph, '1:10').id)
    const copy = graph.getChildren(instanceOn(graph, '1:40').id)[0]!
    expect(copy).toMatchObject({ text: 'Hello', fontSize: 30 })
  })

  test('an override inside a nested instance follows the whole path', () => {
    const graph = buildGraphFromNodeChanges(
      [...library(), node(40, 'INSTANCE', 1, 'a', { ...box(0, 0, 200, 100), symbolData: { symbolID: guid(10), symbolOverrides: [{ guidPath: path(13, 21), visible: false, name: 'Hidden dot' }] } })],
      [],
      [],
    )
    const icon = graph.getChildren(instanceOn(graph, '1:40').id)[2]!
    expect(graph.getChildren(icon.id)[0]).toMatchObject({ name: 'Hidden dot', visible: false })
  })

  test('a wider instance moves its right-pinned children by the difference, in whole pixels', () => {
    const graph = buildGraphFromNodeChanges([...library(), node(40, 'INSTANCE', 1, 'a', { ...box(0, 0, 250.4, 100), symbolData: { symbolID: guid(10) } })], [], [])
    const [title, badge] = graph.getChildren(instanceOn(graph, '1:40').id)
    expect(title?.x).toBe(10)
    expect(badge?.x).toBe(220)
  })

  test('sizes the file computed for instance content win', () => {
    const graph = buildGraphFromNodeChanges(
      [...library(), node(40, 'INSTANCE', 1, 'a', { ...box(0, 0, 200, 100), symbolData: { symbolID: guid(10) }, derivedSymbolData: [{ guidPath: path(11), ...box(5, 6, 150, 30) }] })],
      [],
      [],
    )
    expect(graph.getChildren(instanceOn(graph, '1:40').id)[0]).toMatchObject({ x: 5, y: 6, width: 150, height: 30 })
  })

  test('only the given pages are built, and building again copies nothing twice', () => {
    const changes = [
      ...library(),
      node(3, 'CANVAS', 0, '#', { name: 'Later' }),
      node(40, 'INSTANCE', 1, 'a', { ...box(0, 0, 200, 100), symbolData: { symbolID: guid(10) } }),
      node(41, 'INSTANCE', 3, 'a', { ...box(0, 0, 200, 100), symbolData: { symbolID: guid(10) } }),
    ]
    const graph = buildGraphFromNodeChanges(changes, [], [], { populate: 'first-page' })
    const lazy = getLazyFigImport(graph)!
    const laterPage = graph.getPages().find((page) => page.name === 'Later')!
    expect(graph.getChildren(laterPage.id)).toEqual([])
    runSteps(planSteps(graph, lazy, [laterPage.id], lazyFieldContext(lazy)))
    const later = instanceOn(graph, '1:41')
    expect(later.childIds).toEqual([])
    const before = graph.nodes.size
    materializeFigImport(graph, lazy.changeMap, lazy.guidToNodeId, lazy.blobs, [later.parentId!])
    const afterFirst = graph.nodes.size
    materializeFigImport(graph, lazy.changeMap, lazy.guidToNodeId, lazy.blobs, [later.parentId!])
    expect(afterFirst - before).toBe(4)
    expect(graph.nodes.size).toBe(afterFirst)
  })

  test('a component that contains an instance of itself stops instead of copying forever', () => {
    const graph = buildGraphFromNodeChanges(
      [node(0, 'DOCUMENT', null, ''), node(1, 'CANVAS', 0, '!'), node(10, 'SYMBOL', 1, 'a'), node(11, 'INSTANCE', 10, 'a', { symbolData: { symbolID: guid(10) } })],
      [],
      [],
    )
    expect(graph.nodes.size).toBeLessThan(10)
  })
})

test('a larger instance scales its scaling children with their outlines', () => {
  const blob = new Uint8Array(9)
  blob[0] = 1
  new DataView(blob.buffer).setFloat32(1, 10, true)
  new DataView(blob.buffer).setFloat32(5, 20, true)
  const graph = buildGraphFromNodeChanges(
    [
      node(0, 'DOCUMENT', null, ''),
      node(1, 'CANVAS', 0, '!'),
      node(10, 'SYMBOL', 1, 'a', box(0, 0, 100, 100)),
      node(11, 'VECTOR', 10, 'a', { ...box(10, 20, 50, 40), horizontalConstraint: 'SCALE', verticalConstraint: 'SCALE', fillGeometry: [{ commandsBlob: 0 }] }),
      node(40, 'INSTANCE', 1, 'b', { ...box(0, 0, 200, 50), symbolData: { symbolID: guid(10) } }),
    ],
    [blob],
    [],
  )
  const child = graph.getChildren(instanceOn(graph, '1:40').id)[0]!
  expect(child).toMatchObject({ x: 20, y: 10, width: 100, height: 20 })
  const points = new DataView(child.fillGeometry[0]!.commandsBlob.buffer)
  expect([points.getFloat32(1, true), points.getFloat32(5, true)]).toEqual([20, 10])
  const original = instanceOn(graph, '1:11')
  expect(original).toMatchObject({ x: 10, y: 20, width: 50, height: 40 })
  expect(new DataView(original.fillGeometry[0]!.commandsBlob.buffer).getFloat32(1, true)).toBe(10)
})
