import { describe, expect, it, test, vi } from 'vitest'
import { ReadOnlyLibraryDefinitionError } from '../graph/components/library-guard'
import { SceneGraph } from '../graph/tree/scene-graph'
import type { SceneNode } from '../graph/nodes/node-types'
import { PluginFacade } from './plugin-facade'
import { FakeFacadeServices } from './services/fake-facade-services'
import type { NodeProxy } from './node-proxy'

function setup() {
  const facade = new PluginFacade(new SceneGraph(), new FakeFacadeServices())
  return { facade, graph: facade.graph, page: facade.currentPage }
}

const nodeOf = (facade: PluginFacade, proxy: NodeProxy): SceneNode => facade.graph.getNode(proxy.id) as SceneNode

describe('pages, proxies and selection', () => {
  it('creates nodes on the current page, or under the root when there is no page', () => {
    const { facade, graph, page } = setup()
    const frame = facade.createFrame()
    expect(nodeOf(facade, frame)).toMatchObject({ type: 'FRAME', name: 'Frame', parentId: page.id, x: 0, y: 0, width: 100, height: 100 })
    graph.deleteNode(page.id)
    const bare = new PluginFacade(graph, new FakeFacadeServices())
    expect(bare.currentPageId).toBe(graph.rootId)
    expect(nodeOf(bare, bare.createEllipse()).parentId).toBe(graph.rootId)
  })

  it('keeps one proxy per id; a missing id is null by lookup but a removed proxy by wrapping', () => {
    const { facade } = setup()
    const rect = facade.createRectangle()
    expect(facade.getNodeById(rect.id)).toBe(rect)
    expect(facade.getNodeById('9:99')).toBeNull()
    expect(() => facade.wrapNode('9:99').name).toThrow('Node 9:99 has been removed')
  })

  it('the selection lives on page proxies read as the current page, one list for all pages', () => {
    const { facade, page } = setup()
    const list = [facade.createRectangle()]
    page.selection = list
    expect(facade.currentPage.selection).toBe(list)
    const other = facade.createPage()
    expect('selection' in other).toBe(false)
    facade.currentPage = other
    expect(facade.currentPage.selection).toBe(list)
    expect(() => (page.selection = ['not a node'])).toThrow(TypeError)
  })
})

describe('viewport', () => {
  it('changes only when a whole object is assigned', () => {
    const { facade } = setup()
    const view = facade.viewport
    view.zoom = 2
    expect(facade.viewport.zoom).toBe(1)
    facade.viewport = { center: { x: 5, y: 6 }, zoom: 2 }
    expect(facade.viewport).toMatchObject({ center: { x: 5, y: 6 }, zoom: 2 })
    expect(() => (facade.viewport = { center: { x: Number.NaN, y: 0 }, zoom: 1 })).toThrow(TypeError)
  })

  it('scrollAndZoomIntoView centres on the nodes and never zooms past 1', () => {
    const { facade } = setup()
    const rect = facade.createRectangle()
    rect.x = 200
    facade.viewport.scrollAndZoomIntoView([rect])
    expect(facade.viewport).toMatchObject({ center: { x: 250, y: 50 }, zoom: 1 })
    const wide = facade.createRectangle()
    wide.resize(2400, 100)
    facade.viewport.scrollAndZoomIntoView([wide])
    expect(facade.viewport.zoom).toBeCloseTo(1280 / 2560)
    facade.viewport.scrollAndZoomIntoView([])
    expect(facade.viewport.center).toEqual({ x: 1200, y: 50 })
  })
})

describe('structure operations', () => {
  function twoRects(facade: PluginFacade) {
    const a = facade.createRectangle()
    const b = facade.createRectangle()
    ;[a.x, a.y, b.x, b.y] = [500, 500, 700, 500]
    return [a, b] as const
  }

  it('group keeps the nodes where they are; the group keeps its defaults', () => {
    const { facade, page } = setup()
    const [a, b] = twoRects(facade)
    const group = facade.group([a, b], page)
    expect(group.children).toEqual([a, b])
    expect([group.x, group.y, group.width, group.height]).toEqual([0, 0, 100, 100])
    expect([a.absoluteBoundingBox, b.absoluteBoundingBox].map((r) => [r.x, r.y])).toEqual([[500, 500], [700, 500]])
  })

  it('ungroup dissolves any node with children, which go on top of the parent', () => {
    const { facade, page } = setup()
    const frame = facade.createFrame()
    frame.x = 40
    const child = facade.createRectangle()
    frame.appendChild(child)
    const sibling = facade.createRectangle()
    expect(facade.ungroup(frame)).toEqual([child])
    expect(frame.removed).toBe(true)
    expect(page.children).toEqual([sibling, child])
    expect(child.absoluteBoundingBox.x).toBe(0)
    expect(facade.ungroup(sibling)).toEqual([])
  })

  it('createComponentFromNode puts the component on top at the node place, with copies of its children', () => {
    const { facade, page } = setup()
    const frame = facade.createFrame()
    frame.x = 30
    frame.fills = [{ type: 'SOLID', color: { r: 1, g: 0, b: 0, a: 1 }, opacity: 1, visible: true }]
    frame.appendChild(facade.createText())
    const top = facade.createRectangle()
    const component = facade.createComponentFromNode(frame)
    expect(frame.removed).toBe(true)
    expect(page.children).toEqual([top, component])
    expect(nodeOf(facade, component)).toMatchObject({ type: 'COMPONENT', x: 30, fills: [{ color: { r: 1 } }] })
    expect(component.children.map((child) => child.type)).toEqual(['TEXT'])
  })

  it('union gathers nodes of different parents under the given parent, in place', () => {
    const { facade, page } = setup()
    const [a, b] = twoRects(facade)
    const frame = facade.createFrame()
    frame.x = 300
    frame.appendChild(b)
    const op = facade.union([a, b], page)
    expect(nodeOf(facade, op)).toMatchObject({ type: 'BOOLEAN_OPERATION', name: 'Boolean union', booleanOperation: 'UNION', x: 500, y: 500 })
    expect(op.children).toEqual([a, b])
    expect(b.absoluteBoundingBox.x).toBe(700)
  })

  it('flatten without a renderer leaves a placeholder vector; with one it refuses and changes nothing', () => {
    const { facade, page } = setup()
    const [a, b] = twoRects(facade)
    facade.setRenderer({})
    expect(() => facade.flatten([a, b])).toThrow('flatten with a renderer is not supported yet')
    expect(a.removed).toBe(false)
    facade.setRenderer(null)
    const vector = facade.flattenNode([a.id, b.id])
    expect([a.removed, b.removed]).toEqual([true, true])
    expect(nodeOf(facade, vector)).toMatchObject({ type: 'VECTOR', name: 'Flatten', x: 500, parentId: page.id })
  })

  const missing = (facade: PluginFacade) => facade.wrapNode('9:99')
  test.each([
    ['union of one node', (f: PluginFacade) => f.union([f.createRectangle()], f.currentPage), 'Need at least 2 nodes for boolean operation'],
    ['union led by a missing node', (f: PluginFacade) => f.union([missing(f), f.createRectangle()], f.currentPage), 'Node not found'],
    ['booleanOperation with an unknown id', (f: PluginFacade) => f.booleanOperation('UNION', [f.createRectangle().id, '9:99']), 'Node 9:99 not found'],
    ['flatten of nothing', (f: PluginFacade) => f.flatten([]), 'Need at least 1 node to flatten'],
    ['flatten of a missing node', (f: PluginFacade) => f.flatten([missing(f)]), 'Node not found'],
    ['flattenNode with an unknown id', (f: PluginFacade) => f.flattenNode(['9:99']), 'Node 9:99 not found'],
    ['createComponentFromNode of a missing node', (f: PluginFacade) => f.createComponentFromNode(missing(f)), 'Node not found'],
    ['setVariableValue of an unknown variable', (f: PluginFacade) => f.setVariableValue('v', 'm', 1), 'Variable "v" not found'],
    ['base64Decode of bad text', (f: PluginFacade) => f.base64Decode('a*b'), 'Invalid Base64 string'],
    ['createInstance on a frame', (f: PluginFacade) => f.createFrame().createInstance(), 'createInstance() can only be called on components'],
  ])('%s throws "%s"', (_name, call, message) => {
    const { facade } = setup()
    expect(() => call(facade)).toThrow(message)
  })
})

describe('vector members', () => {
  it('exist only on proxies of vectors, as enumerable own members', () => {
    const { facade } = setup()
    const vector = facade.createVector()
    const frame = facade.createFrame()
    for (const member of ['vectorPaths', 'vectorNetwork', 'setVectorNetworkAsync', 'handleMirroring']) {
      expect(Object.keys(vector)).toContain(member)
      expect(member in frame).toBe(false)
    }
  })
})

describe('variables, images and utilities', () => {
  it('passes variable calls to the graph and writes values in place', () => {
    const { facade } = setup()
    const collection = facade.createVariableCollection('Theme')
    const variable = facade.createVariable('gap', 'FLOAT', collection.id, 4)
    const modeId = collection.modes[0]!.modeId
    facade.setVariableValue(variable.id, modeId, 8)
    expect(facade.getVariableById(variable.id)?.valuesByMode[modeId]).toBe(8)
    expect(facade.getLocalVariables('COLOR')).toEqual([])
    expect(facade.getLocalVariables('FLOAT')).toEqual([variable])
    expect(() => facade.createVariable('x', 'FLOAT', 'nope')).toThrow('not found')
  })

  it('createImage keys bytes by their hash and stores them once', () => {
    const { facade, graph } = setup()
    const bytes = new Uint8Array([1, 2, 3])
    const first = facade.createImage(bytes)
    expect(first.hash).toMatch(/^[0-9a-f]{40}$/)
    expect(facade.createImage(new Uint8Array([1, 2, 3]))).toEqual(first)
    expect(graph.images.size).toBe(1)
    expect(() => facade.createImage('abc' as never)).toThrow(TypeError)
  })

  it('asks its services for the fonts of the current page and answers what they report', () => {
    const status = { faithful: false, faces: [], issues: [] }
    const services = new FakeFacadeServices(status)
    const facade = new PluginFacade(new SceneGraph(), services)
    const other = facade.createPage()
    facade.currentPage = other
    expect(facade.getFontStatus()).toBe(status)
    expect(services.fontStatusRequests).toHaveLength(1)
    expect(services.fontStatusRequests[0]!.graph).toBe(facade.graph)
    expect(services.fontStatusRequests[0]!.rootIds).toEqual([other.id])
  })

  it('encodes and decodes Base64 in both alphabets', () => {
    const { facade } = setup()
    expect(facade.base64Encode(new TextEncoder().encode('abc'))).toBe('YWJj')
    expect([...facade.base64Decode(' _-8 ')]).toEqual([...facade.base64Decode('/+8=')])
  })

  it('notify warns once and returns a cancel that may be called again and again', () => {
    const { facade } = setup()
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined)
    const handle = facade.notify('Done')
    handle.cancel()
    handle.cancel()
    expect(warn).toHaveBeenCalledWith('[figma.notify] Done')
    warn.mockRestore()
  })
})

describe('the read-only library guard on global operations', () => {
  function library() {
    const { facade, graph } = setup()
    const component = facade.createComponent()
    const inside = facade.createFrame()
    inside.appendChild(facade.createRectangle())
    component.appendChild(inside)
    const librarySource = { identity: { libraryId: 'lib-2', assetKey: 'k', revisionId: 'r' }, sourceNodeId: null, readOnly: true }
    graph.updateNode(component.id, { librarySource })
    const loose = [facade.createRectangle(), facade.createEllipse()]
    return { facade, graph, component, inside, loose }
  }

  type Fixture = ReturnType<typeof library>
  test.each([
    ['group into a definition', ({ facade, component, loose }: Fixture) => facade.group(loose, component)],
    ['group a node out of a definition', ({ facade, inside, loose }: Fixture) => facade.group([loose[0]!, inside], facade.currentPage)],
    ['ungroup inside a definition', ({ facade, inside }: Fixture) => facade.ungroup(inside)],
    ['component from a node inside a definition', ({ facade, inside }: Fixture) => facade.createComponentFromNode(inside)],
    ['union taking a node out of a definition', ({ facade, inside, loose }: Fixture) => facade.union([loose[0]!, inside], facade.currentPage)],
    ['flatten a node of a definition', ({ facade, inside }: Fixture) => facade.flatten([inside])],
    ['create a node on a definition made current', ({ facade, component }: Fixture) => {
      facade.currentPage = component
      return facade.createFrame()
    }],
  ])('%s throws and changes nothing', (_name, call) => {
    const fixture = library()
    const before = JSON.stringify([...fixture.graph.nodes.values()])
    expect(() => call(fixture)).toThrow(ReadOnlyLibraryDefinitionError)
    expect(JSON.stringify([...fixture.graph.nodes.values()])).toBe(before)
  })
})
