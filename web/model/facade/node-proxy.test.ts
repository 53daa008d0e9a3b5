import { describe, expect, it, test } from 'vitest'
import type { LibrarySource, SceneNode } from '../graph/nodes/node-types'
import { ReadOnlyLibraryDefinitionError } from '../graph/components/library-guard'
import { SceneGraph } from '../graph/tree/scene-graph'
import { PluginFacade } from './plugin-facade'
import { FakeFacadeServices } from './services/fake-facade-services'
import type { NodeProxy } from './node-proxy'

function setup() {
  const facade = new PluginFacade(new SceneGraph(), new FakeFacadeServices())
  return { facade, graph: facade.graph }
}

const nodeOf = (facade: PluginFacade, proxy: NodeProxy): SceneNode => facade.graph.getNode(proxy.id) as SceneNode
const solid = (r: number, g: number, b: number, a = 1) => ({ type: 'SOLID', color: { r, g, b, a }, opacity: 1, visible: true })

describe('field mappings', () => {
  test.each([
    ['primaryAxisAlignItems', 'CENTER', { primaryAxisAlign: 'CENTER' }, 'CENTER'],
    ['counterAxisAlignItems', 'MAX', { counterAxisAlign: 'MAX' }, 'MAX'],
    ['primaryAxisSizingMode', 'AUTO', { primaryAxisSizing: 'HUG' }, 'AUTO'],
    ['counterAxisSizingMode', 'FIXED', { counterAxisSizing: 'FIXED' }, 'FIXED'],
    ['layoutAlign', 'INHERIT', { layoutAlignSelf: 'AUTO' }, 'INHERIT'],
    ['layoutAlign', 'STRETCH', { layoutAlignSelf: 'STRETCH' }, 'STRETCH'],
    ['constraints', { horizontal: 'MAX', vertical: 'CENTER' }, { horizontalConstraint: 'MAX', verticalConstraint: 'CENTER' }, { horizontal: 'MAX', vertical: 'CENTER' }],
    ['characters', 'Hello', { text: 'Hello' }, 'Hello'],
    ['topLeftRadius', 6, { topLeftRadius: 6, independentCorners: true }, 6],
    ['cornerRadius', 8, { cornerRadius: 8, topLeftRadius: 8, bottomRightRadius: 8, independentCorners: false }, 8],
    ['strokeTopWeight', 3, { borderTopWeight: 3, independentStrokeWeights: true }, 3],
    ['fills', [{ type: 'SOLID', color: { r: 1, g: 0, b: 0 }, opacity: 1, visible: true }], { fills: [solid(1, 0, 0, 1)] }, [solid(1, 0, 0, 1)]],
    ['fills', [{ type: 'GRADIENT_LINEAR', opacity: 1, visible: true, gradientStops: [{ position: 0, color: { r: 1 } }] }],
      { fills: [{ type: 'GRADIENT_LINEAR', color: { r: 0, g: 0, b: 0, a: 1 }, opacity: 1, visible: true, gradientStops: [{ position: 0, color: { r: 1, g: 0, b: 0, a: 1 } }] }] }, undefined],
    ['itemSpacing', 12, { itemSpacing: 12 }, 12],
    ['visible', false, { visible: false }, false],
  ])('%s = %j stores %j', (member, value, stored, readBack) => {
    const { facade } = setup()
    const frame = facade.createFrame()
    frame[member] = value
    expect(nodeOf(facade, frame)).toMatchObject(stored)
    if (readBack !== undefined) expect(frame[member]).toEqual(readBack)
  })

  it('cornerRadius reads the mixed marker for independent corners, and writing it back changes nothing', () => {
    const { facade } = setup()
    const frame = facade.createFrame()
    frame.topRightRadius = 4
    expect(frame.cornerRadius).toBe(facade.mixed)
    frame.cornerRadius = facade.mixed
    expect(nodeOf(facade, frame)).toMatchObject({ independentCorners: true, topRightRadius: 4 })
  })

  it('lists read as frozen copies: changing them never changes the node', () => {
    const { facade } = setup()
    const rect = facade.createRectangle()
    rect.fills = [solid(0, 0, 1)]
    const fills = rect.fills as { color: { r: number } }[]
    expect(Object.isFrozen(fills)).toBe(true)
    fills[0]!.color.r = 0.5
    expect(nodeOf(facade, rect).fills[0]!.color.r).toBe(0)
  })

  it('strokeWeight and strokeAlign work on the first stroke only and do nothing without strokes', () => {
    const { facade } = setup()
    const rect = facade.createRectangle()
    expect([rect.strokeWeight, rect.strokeAlign]).toEqual([0, 'INSIDE'])
    rect.strokeWeight = 5
    expect(nodeOf(facade, rect).strokes).toEqual([])
    const stroke = { type: 'SOLID', color: { r: 0, g: 0, b: 0, a: 1 }, opacity: 1, visible: true, weight: 1, align: 'CENTER' }
    rect.strokes = [stroke, stroke]
    rect.strokeWeight = 5
    expect(nodeOf(facade, rect).strokes.map((s) => s.weight)).toEqual([5, 1])
  })

  test.each([
    ['x', 'ten'],
    ['opacity', Number.NaN],
    ['visible', 'yes'],
    ['fills', 'red'],
    ['fills', [null]],
    ['dashPattern', ['4']],
    ['fontName', { family: 'Inter' }],
    ['width', 10],
  ])('bad value for %s is refused with an error and changes nothing', (member, value) => {
    const { facade } = setup()
    const text = facade.createText()
    const before = structuredClone(nodeOf(facade, text))
    expect(() => (text[member] = value)).toThrow(TypeError)
    expect(nodeOf(facade, text)).toEqual(before)
  })
})

describe('layout sizing per axis', () => {
  function child() {
    const { facade } = setup()
    const column = facade.createFrame()
    column.layoutMode = 'VERTICAL'
    const item = facade.createRectangle()
    column.appendChild(item)
    return { facade, item, node: () => nodeOf(facade, item) }
  }

  it('a child of a vertical frame reads its primary sizing vertically and counter sizing horizontally', () => {
    const { facade, item, node } = child()
    facade.graph.updateNode(item.id, { primaryAxisSizing: 'HUG', counterAxisSizing: 'FILL' })
    expect([item.layoutSizingVertical, item.layoutSizingHorizontal]).toEqual(['HUG', 'FILL'])
    item.layoutSizingVertical = 'FILL'
    expect(node()).toMatchObject({ primaryAxisSizing: 'FILL', layoutGrow: 1 })
    item.layoutSizingHorizontal = 'FIXED'
    expect(node()).toMatchObject({ counterAxisSizing: 'FIXED', layoutGrow: 1 })
  })

  it('a node outside any auto layout reads FIXED on both axes', () => {
    const { facade } = setup()
    const rect = facade.createRectangle()
    expect([rect.layoutSizingHorizontal, rect.layoutSizingVertical]).toEqual(['FIXED', 'FIXED'])
  })
})

describe('rotation and transforms', () => {
  function imported(rotationDegrees: number) {
    const { facade, graph } = setup()
    const rect = facade.createRectangle()
    const t = (rotationDegrees * Math.PI) / 180
    const node = nodeOf(facade, rect)
    // A file's matrix for a clockwise-on-screen rotation, with the model's rotation field as the importer stores it.
    node.source.fig.rawTransform = { m00: Math.cos(t), m01: -Math.sin(t), m02: 5, m10: Math.sin(t), m11: Math.cos(t), m12: 7 }
    node.rotation = rotationDegrees
    return { facade, graph, rect }
  }

  it('reads one sense before and after an edit, and a written rotation reads back', () => {
    const { rect } = imported(30)
    expect(rect.rotation).toBeCloseTo(-30, 9)
    rect.x = 12
    expect(rect.rotation).toBeCloseTo(-30, 9)
    rect.rotation = 45
    expect(rect.rotation).toBe(45)
  })

  it('a written rotation turns the node counter-clockwise on screen', () => {
    const { facade } = setup()
    const rect = facade.createRectangle()
    rect.rotation = 90
    const [[a, b], [c, d]] = rect.relativeTransform as number[][] as [number[], number[]]
    // The x axis maps to screen up (negative y): counter-clockwise with y pointing down.
    expect([a, b, c, d]).toEqual([0, 1, -1, 0])
  })

  it('transforms are exact for an unrotated node', () => {
    const { facade } = setup()
    const frame = facade.createFrame()
    frame.x = 10
    frame.y = 20
    const rect = facade.createRectangle()
    frame.appendChild(rect)
    rect.x = 5
    rect.y = 0
    expect(frame.relativeTransform).toEqual([[1, 0, 10], [0, 1, 20]])
    expect(rect.absoluteTransform).toEqual([[1, 0, 15], [0, 1, 20]])
    expect(Object.is((rect.absoluteTransform as number[][])[0]![1], 0)).toBe(true)
  })
})

describe('text', () => {
  test.each([
    ['Bold Italic', 700, true],
    ['SemiBold', 400, false],
    ['Demi Bold', 600, false],
    ['heavy', 900, false],
    ['Italic', 400, true],
  ])('fontName style %s stores weight %i, italic %s', (style, fontWeight, italic) => {
    const { facade } = setup()
    const text = facade.createText()
    text.fontName = { family: 'Inter', style }
    expect(nodeOf(facade, text)).toMatchObject({ fontFamily: 'Inter', fontWeight, italic })
  })

  it('reads weight 600 as Semi Bold', () => {
    const { facade } = setup()
    const text = facade.createText()
    text.fontWeight = 600
    expect(text.fontName).toEqual({ family: nodeOf(facade, text).fontFamily, style: 'Semi Bold' })
  })

  const run = (start: number, length: number, fontWeight: number) => ({ start, length, style: { fontWeight } })

  test.each([
    ['insert at the start', 'bc', [run(0, 1, 700)], (t: NodeProxy) => t.insertCharacters(0, 'A'), 'Abc', [run(1, 1, 700)]],
    ['insert inside a run', 'abcd', [run(1, 2, 700)], (t: NodeProxy) => t.insertCharacters(2, 'XY'), 'abXYcd', [run(1, 4, 700)]],
    ['insert after a run extends it', 'abcd', [run(0, 2, 700), run(2, 2, 300)], (t: NodeProxy) => t.insertCharacters(2, 'X'), 'abXcd', [run(0, 3, 700), run(3, 2, 300)]],
    ['delete before a run', 'abcdef', [run(4, 2, 700)], (t: NodeProxy) => t.deleteCharacters(0, 2), 'cdef', [run(2, 2, 700)]],
    ['delete across runs', 'abcdef', [run(0, 3, 700), run(3, 3, 300)], (t: NodeProxy) => t.deleteCharacters(2, 4), 'abef', [run(0, 2, 700), run(2, 2, 300)]],
    ['delete a whole run', 'abcdef', [run(2, 2, 700)], (t: NodeProxy) => t.deleteCharacters(1, 5), 'af', []],
    ['out-of-range delete is clamped', 'abc', [run(0, 3, 700)], (t: NodeProxy) => t.deleteCharacters(2, 99), 'ab', [run(0, 2, 700)]],
    ['replaced text cuts runs past its end', 'abcdef', [run(0, 2, 700), run(4, 2, 300)], (t: NodeProxy) => (t.characters = 'xyz'), 'xyz', [run(0, 2, 700)]],
  ])('%s', (_name, text, styleRuns, edit, expectedText, expectedRuns) => {
    const { facade, graph } = setup()
    const node = facade.createText()
    graph.updateNode(node.id, { text, styleRuns } as never)
    edit(node)
    expect(nodeOf(facade, node)).toMatchObject({ text: expectedText, styleRuns: expectedRuns })
  })
})

describe('plugin data', () => {
  it('own keys: set, remove with an empty value, and legacy entries taken over', () => {
    const { facade, graph } = setup()
    const rect = facade.createRectangle()
    graph.updateNode(rect.id, { pluginData: [{ pluginId: 'vask-orel', key: 'k', value: 'old' }] })
    expect(rect.getPluginData('k')).toBe('old')
    expect(rect.getPluginData('missing')).toBe('')
    rect.setPluginData('k', 'new')
    expect(nodeOf(facade, rect).pluginData).toEqual([{ pluginId: 'brivel-design', key: 'k', value: 'new' }])
    rect.setPluginData('k', '')
    expect(rect.getPluginDataKeys()).toEqual([])
  })

  it('shared keys live under the namespace prefix, plain keys of that namespace included', () => {
    const { facade, graph } = setup()
    const rect = facade.createRectangle()
    graph.updateNode(rect.id, { pluginData: [{ pluginId: 'ns', key: 'plain', value: 'p' }] })
    rect.setSharedPluginData('ns', 'k', 'v')
    expect(nodeOf(facade, rect).pluginData).toContainEqual({ pluginId: 'ns', key: 'ns/k', value: 'v' })
    expect(rect.getSharedPluginDataKeys('ns')).toEqual(['plain', 'k'])
    expect([rect.getSharedPluginData('ns', 'k'), rect.getSharedPluginData('ns', 'plain')]).toEqual(['v', 'p'])
  })
})

describe('removed nodes and the library guard', () => {
  it('a removed node answers id and removed, and every other read throws', () => {
    const { facade } = setup()
    const rect = facade.createRectangle()
    const id = rect.id
    rect.remove()
    expect([rect.id, rect.removed]).toEqual([id, true])
    expect(() => rect.name).toThrow(`Node ${id} has been removed`)
    expect(() => (rect.x = 1)).toThrow(`Node ${id} has been removed`)
  })

  const writes: [string, (node: NodeProxy, other: NodeProxy) => unknown][] = [
    ['name', (n) => (n.name = 'x')],
    ['x', (n) => (n.x = 3)],
    ['rotation', (n) => (n.rotation = 10)],
    ['resize', (n) => n.resize(5, 5)],
    ['fills', (n) => (n.fills = [])],
    ['strokeWeight', (n) => (n.strokeWeight = 4)],
    ['fontName', (n) => (n.fontName = { family: 'A', style: 'Bold' })],
    ['insertCharacters', (n) => n.insertCharacters(0, 'x')],
    ['deleteCharacters', (n) => n.deleteCharacters(0, 1)],
    ['characters', (n) => (n.characters = 'x')],
    ['setPluginData', (n) => n.setPluginData('k', 'v')],
    ['setSharedPluginData', (n) => n.setSharedPluginData('ns', 'k', 'v')],
    ['remove', (n) => n.remove()],
    ['clone', (n) => n.clone()],
    ['appendChild into it', (n, other) => n.parent?.appendChild(other)],
    ['appendChild out of it', (n, other) => other.appendChild(n)],
  ]

  test.each(writes)('%s on a node inside a read-only library definition throws and changes nothing', (_name, write) => {
    const { facade, graph } = setup()
    const librarySource: LibrarySource = { identity: { libraryId: 'lib-1', assetKey: 'a', revisionId: 'r' }, sourceNodeId: null, readOnly: true }
    const component = facade.createComponent()
    const text = facade.createText()
    const stroke = { type: 'SOLID', color: { r: 0, g: 0, b: 0, a: 1 }, opacity: 1, visible: true, weight: 1, align: 'CENTER' }
    graph.updateNode(text.id, { text: 'ab', strokes: [stroke] } as never)
    component.appendChild(text)
    graph.updateNode(component.id, { librarySource })
    const other = facade.createFrame()
    const before = JSON.stringify([...graph.nodes.values()])
    expect(() => write(text, other)).toThrow(ReadOnlyLibraryDefinitionError)
    expect(JSON.stringify([...graph.nodes.values()])).toBe(before)
  })
})

describe('tree and search', () => {
  it('finds descendants in pre-order, never the node itself', () => {
    const { facade } = setup()
    const outer = facade.createFrame()
    const inner = facade.createFrame()
    const text = facade.createText()
    const rect = facade.createRectangle()
    outer.appendChild(inner)
    inner.appendChild(text)
    outer.appendChild(rect)
    expect(outer.findAll().map((n) => n.id)).toEqual([inner.id, text.id, rect.id])
    expect(outer.findAllWithCriteria({ types: ['TEXT', 'RECTANGLE'] })).toEqual([text, rect])
    expect(outer.findOne((n) => n.type === 'FRAME')).toBe(inner)
    expect(outer.findChildren()).toEqual([inner, rect])
    expect(outer.findChild((n) => n.type === 'TEXT')).toBeNull()
  })

  it('insertChild places the child at the index and clone copies under the same parent', () => {
    const { facade } = setup()
    const frame = facade.createFrame()
    const a = facade.createRectangle()
    const b = facade.createEllipse()
    frame.appendChild(a)
    frame.insertChild(0, b)
    expect(frame.children).toEqual([b, a])
    const copy = a.clone()
    expect(copy.parent).toBe(frame)
    expect(frame.children.at(-1)).toBe(copy)
  })

  it('toString and toJSON summarise the node', () => {
    const { facade } = setup()
    const frame = facade.createFrame()
    for (let k = 0; k < 3; k++) frame.appendChild(facade.createRectangle())
    expect(String(frame)).toBe(`[FRAME "Frame" ${frame.id}]`)
    const summary = frame.toJSON(0)
    expect(summary).toMatchObject({ id: frame.id, type: 'FRAME', childCount: 3 })
    expect(summary).not.toHaveProperty('children')
    expect((frame.toJSON() as { children: unknown[] }).children).toHaveLength(3)
  })
})

describe('render bounds', () => {
  const stroke = { type: 'SOLID', color: { r: 0, g: 0, b: 0, a: 1 }, opacity: 1, visible: true, weight: 10, align: 'OUTSIDE' }
  const shadow = { type: 'DROP_SHADOW', color: { r: 0, g: 0, b: 0, a: 0.5 }, offset: { x: 0, y: 4 }, radius: 4, spread: 0, visible: true, blendMode: 'NORMAL', showShadowBehindNode: false }

  it('grows by an outside stroke and a drop shadow', () => {
    const { facade } = setup()
    const rect = facade.createRectangle()
    rect.fills = []
    rect.strokes = [stroke]
    expect(rect.absoluteRenderBounds).toEqual({ x: -10, y: -10, width: 120, height: 120 })
    rect.effects = [shadow]
    expect(rect.absoluteRenderBounds).toEqual({ x: -12, y: -10, width: 124, height: 126 })
  })

  it('is null for an empty group, a hidden ancestor and a node clipped away', () => {
    const { facade, graph } = setup()
    const page = facade.currentPage
    const group = facade.group([facade.createRectangle()], page)
    group.children[0]!.remove()
    expect(group.absoluteRenderBounds).toBeNull()
    const frame = facade.createFrame()
    frame.clipsContent = true
    const rect = facade.createRectangle()
    rect.fills = [{ type: 'SOLID', color: { r: 1, g: 0, b: 0, a: 1 }, opacity: 1, visible: true }]
    frame.appendChild(rect)
    expect(rect.absoluteRenderBounds).toEqual({ x: 0, y: 0, width: 100, height: 100 })
    rect.x = 300
    expect(rect.absoluteRenderBounds).toBeNull()
    rect.x = 0
    graph.updateNode(frame.id, { visible: false })
    expect(rect.absoluteRenderBounds).toBeNull()
  })
})
