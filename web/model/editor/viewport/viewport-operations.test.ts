import { describe, expect, it } from 'vitest'
import { headlessEditor } from '../test-support'

function editorWithView(width = 1000, height = 800) {
  const setup = headlessEditor({ getViewportSize: () => ({ width, height }) })
  const events: unknown[][] = []
  const repaints: number[] = []
  setup.core.onEditorEvent('viewport:changed', (...args) => events.push(args))
  setup.core.onEditorEvent('repaint:requested', (v) => repaints.push(v.renderVersion))
  return { ...setup, events, repaints }
}

const view = (core: { state: { panX: number; panY: number; zoom: number } }) => ({ panX: core.state.panX, panY: core.state.panY, zoom: core.state.zoom })

describe('viewport', () => {
  it('fits one 100 × 100 child into 1000 × 800 at 100 %, centred', () => {
    const { core, graph, page } = editorWithView()
    graph.createNode('RECTANGLE', page.id, { x: 0, y: 0, width: 100, height: 100 })
    core.zoomToFit()
    expect(view(core)).toEqual({ panX: 450, panY: 350, zoom: 1 })
  })

  it('fits very wide content below the zoom floor rather than clamping it', () => {
    const { core, graph, page } = editorWithView()
    graph.createNode('RECTANGLE', page.id, { width: 100_000, height: 10 })
    core.zoomToFit()
    expect(core.state.zoom).toBeLessThan(0.02)
    expect(core.state.zoom).toBeGreaterThan(0)
  })

  it.each([
    ['zoom far in', 1000, 256],
    ['zoom far out', 0.001, 0.02],
  ])('%s is limited, and the canvas point under the pointer stays put', (_name, zoom, expected) => {
    const { core } = editorWithView()
    core.pan(30, -20)
    const before = core.screenToCanvas(200, 100)
    core.setZoomAroundPoint(zoom, 200, 100)
    expect(core.state.zoom).toBe(expected)
    const after = core.screenToCanvas(200, 100)
    expect(after.x).toBeCloseTo(before.x, 9)
    expect(after.y).toBeCloseTo(before.y, 9)
  })

  it('steps zoom by a limited factor, and a zero step changes nothing and announces nothing', () => {
    const { core, events, repaints } = editorWithView()
    core.applyZoom(-100, 0, 0)
    expect(core.state.zoom).toBe(1.25)
    core.applyZoom(10, 0, 0)
    expect(core.state.zoom).toBeCloseTo(1.25 * Math.exp(-0.2), 12)
    const [eventCount, repaintCount] = [events.length, repaints.length]
    core.applyZoom(0, 0, 0)
    core.pan(0, 0)
    expect([events.length, repaints.length]).toEqual([eventCount, repaintCount])
  })

  it('zooms to a level about the view centre and announces the previous view', () => {
    const { core, events } = editorWithView()
    core.zoomToLevel(2)
    expect(view(core)).toEqual({ panX: -500, panY: -400, zoom: 2 })
    expect(events.at(-1)).toEqual([{ panX: -500, panY: -400, zoom: 2 }, { panX: 0, panY: 0, zoom: 1 }])
  })

  it('fits the selection by absolute boxes and leaves the view alone for an empty selection', () => {
    const { core, graph, page } = editorWithView()
    const frame = graph.createNode('FRAME', page.id, { x: 100, y: 100, width: 400, height: 400 })
    const child = graph.createNode('RECTANGLE', frame.id, { x: 50, y: 50, width: 100, height: 100 })
    core.zoomToSelection()
    expect(view(core)).toEqual({ panX: 0, panY: 0, zoom: 1 })
    core.select([child.id])
    core.zoomToSelection()
    expect(view(core)).toEqual({ panX: 500 - 200, panY: 400 - 200, zoom: 1 })
  })

  it.each([
    ['a NaN pan', (core: ReturnType<typeof editorWithView>['core']) => core.pan(Number.NaN, 0)],
    ['an infinite pan', (core: ReturnType<typeof editorWithView>['core']) => core.pan(Infinity, 0)],
    ['a NaN zoom', (core: ReturnType<typeof editorWithView>['core']) => core.setZoomAroundPoint(Number.NaN, 10, 10)],
    ['a NaN zoom level', (core: ReturnType<typeof editorWithView>['core']) => core.zoomToLevel(Number.NaN)],
    ['a fit of content with a NaN coordinate', (core: ReturnType<typeof editorWithView>['core']) => core.zoomToBounds(Number.NaN, 0, 10, 10)],
    ['a fit that would give zoom ≤ 0', (core: ReturnType<typeof editorWithView>['core']) => core.zoomToBounds(0, 0, -1000, 10)],
  ])('%s leaves the view unchanged and announces nothing', (_name, act) => {
    const { core, events } = editorWithView()
    core.pan(12, 34)
    const before = view(core)
    const count = events.length
    act(core)
    expect(view(core)).toEqual(before)
    expect(events).toHaveLength(count)
  })
})
