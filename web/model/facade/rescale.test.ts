import { describe, expect, it, test } from 'vitest'
import { SceneGraph } from '../graph/tree/scene-graph'
import type { SceneNode } from '../graph/nodes/node-types'
import { PluginFacade } from './plugin-facade'
import { FakeFacadeServices } from './services/fake-facade-services'

function setup() {
  const facade = new PluginFacade(new SceneGraph(), new FakeFacadeServices())
  return { facade, graph: facade.graph }
}

describe('rescale', () => {
  it('keeps the node in place and scales its subtree: positions, sizes, type, strokes, effects and paints', () => {
    const { facade, graph } = setup()
    const frame = facade.createFrame()
    ;[frame.x, frame.y] = [50, 50]
    frame.layoutMode = 'VERTICAL'
    frame.itemSpacing = 4
    const rect = facade.createRectangle()
    frame.appendChild(rect)
    ;[rect.x, rect.y] = [10, 20]
    rect.strokes = [{ type: 'SOLID', color: { r: 0, g: 0, b: 0, a: 1 }, opacity: 1, visible: true, weight: 2, align: 'CENTER' }]
    rect.effects = [{ type: 'DROP_SHADOW', color: { r: 0, g: 0, b: 0, a: 1 }, offset: { x: 1, y: 3 }, radius: 4, spread: 1, visible: true, blendMode: 'NORMAL', showShadowBehindNode: false }]
    const text = facade.createText()
    frame.appendChild(text)
    graph.updateNode(text.id, { fontSize: 12, lineHeight: null, styleRuns: [{ start: 0, length: 1, style: { fontSize: 20 } }] } as never)

    frame.rescale(2)
    expect(graph.getNode(frame.id)).toMatchObject({ x: 50, y: 50, width: 200, height: 200, itemSpacing: 8 })
    expect(graph.getNode(rect.id)).toMatchObject({
      x: 20, y: 40, width: 200, height: 200,
      strokes: [{ weight: 4 }],
      effects: [{ offset: { x: 2, y: 6 }, radius: 8, spread: 2 }],
    })
    expect(graph.getNode(text.id)).toMatchObject({ fontSize: 24, lineHeight: null, styleRuns: [{ style: { fontSize: 40 } }] })
  })

  test.each([
    [Number.NaN, TypeError, 'Scale must be a finite number'],
    [Infinity, TypeError, 'Scale must be a finite number'],
    [0.001, RangeError, 'Scale must be at least 0.01'],
  ])('scale %s throws %s', (scale, kind, message) => {
    const { facade, graph } = setup()
    const frame = facade.createFrame()
    expect(() => frame.rescale(scale)).toThrow(kind)
    expect(() => frame.rescale(scale)).toThrow(message)
    expect(graph.getNode(frame.id)?.width).toBe(100)
  })

  it('refuses rectangles and removed nodes', () => {
    const { facade } = setup()
    const rect = facade.createRectangle()
    expect(() => rect.rescale(2)).toThrow('rescale() is not supported on this node')
    rect.remove()
    expect(() => rect.rescale(2)).toThrow('rescale() is not supported on this node')
  })
})

describe('page backgrounds', () => {
  it('reads kept file paints, a kept colour, or the default page colour', () => {
    const { facade, graph } = setup()
    const page = facade.currentPage
    const fig = (graph.getNode(page.id) as SceneNode).source.fig
    const fields: Record<string, unknown> = { ...fig.rawNodeFields }
    fig.rawNodeFields = fields
    expect(page.backgrounds).toMatchObject([{ type: 'SOLID', color: { r: 0.96, g: 0.96, b: 0.96, a: 1 }, opacity: 1 }])
    fields.backgroundColor = { r: 0, g: 0.5, b: 1, a: 1 }
    expect(page.backgrounds).toMatchObject([{ color: { r: 0, g: 0.5, b: 1, a: 1 } }])
    fields.backgroundPaints = [{ type: 'SOLID', color: { r: 1, g: 0, b: 0, a: 1 }, opacity: 0.5 }]
    expect(page.backgrounds).toMatchObject([{ type: 'SOLID', color: { r: 1, g: 0, b: 0 }, opacity: 0.5 }])
  })

  test.each([
    ['a frame', (f: PluginFacade) => f.createFrame(), [], 'backgrounds is only supported on pages'],
    ['two paints', (f: PluginFacade) => f.currentPage, [{ type: 'SOLID' }, { type: 'SOLID' }], 'at most one solid paint'],
    ['a gradient', (f: PluginFacade) => f.currentPage, [{ type: 'GRADIENT_LINEAR' }], 'at most one solid paint'],
  ])('writing on %s throws', (_name, pick, paints, message) => {
    const { facade } = setup()
    expect(() => (pick(facade).backgrounds = paints)).toThrow(message)
  })
})

describe('OKLCH colours', () => {
  it('writes the paint colour and keeps the choice beside it', () => {
    const { facade, graph } = setup()
    const rect = facade.createRectangle()
    rect.fills = [{ type: 'SOLID', color: { r: 0, g: 0, b: 0, a: 1 }, opacity: 1, visible: true }]
    expect(rect.getFillOkHCL()).toBeNull()
    rect.setFillOkHCL({ h: 0, c: 0, l: 1, a: 0.5 })
    expect(rect.getFillOkHCL()).toMatchObject({ l: 1, a: 0.5 })
    const fill = graph.getNode(rect.id)!.fills[0]!
    expect(fill.opacity).toBeCloseTo(0.5)
    expect(fill.color.r).toBeCloseTo(1, 3)
    expect(() => rect.setStrokeOkHCL({ h: 0, c: 0, l: 1 })).toThrow('Stroke 0 not found')
    expect(() => rect.setFillOkHCL({ h: 0, c: 0, l: 1 }, 3)).toThrow('Fill 3 not found')
  })
})
