import type { CanvasKit } from 'canvaskit-wasm'
import { afterEach, beforeAll, describe, expect, test, vi } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { initCanvasKit } from '../canvaskit/init-canvaskit'
import { makeRasterSurface } from '../export/raster-surface'
import { CanvasRenderer } from '../renderer/canvas-renderer'
import { solid } from '../test-support/probe'
import { backingGeometry } from './scene-backing'

const WIDTH = 400
const HEIGHT = 300
const BLUE = [51, 102, 204, 255]
let ck: CanvasKit
let renderer: CanvasRenderer

beforeAll(async () => {
  ck = await initCanvasKit()
})

afterEach(() => {
  renderer.destroy()
  vi.restoreAllMocks()
})

/** 2,000 blue 8-unit rectangles on a 10-unit grid, on a retained-mode renderer. */
function retainedPage() {
  const graph = new SceneGraph()
  const pageId = graph.getPages()[0]!.id
  const ids: string[] = []
  for (let k = 0; k < 2000; k++) ids.push(graph.createNode('RECTANGLE', pageId, { x: (k % 50) * 10, y: Math.floor(k / 50) * 10, width: 8, height: 8, fills: [solid(0.2, 0.4, 0.8)] }).id)
  renderer = new CanvasRenderer(ck, makeRasterSurface(ck, WIDTH, HEIGHT))
  renderer.pageId = pageId
  renderer.viewportWidth = WIDTH
  renderer.viewportHeight = HEIGHT
  return { graph, ids }
}

const frame = (graph: SceneGraph) => renderer.render(graph, new Set(), undefined, 1, 'scene')

function screenPixels(): number[] {
  const image = renderer.surface!.makeImageSnapshot()
  const bytes = image.readPixels(0, 0, { width: WIDTH, height: HEIGHT, colorType: ck.ColorType.RGBA_8888, alphaType: ck.AlphaType.Unpremul, colorSpace: ck.ColorSpace.SRGB })
  image.delete()
  return [...(bytes ?? [])]
}

function pixel(x: number, y: number): number[] {
  const image = renderer.surface!.makeImageSnapshot()
  const bytes = image.readPixels(x, y, { width: 1, height: 1, colorType: ck.ColorType.RGBA_8888, alphaType: ck.AlphaType.Unpremul, colorSpace: ck.ColorSpace.SRGB })
  image.delete()
  return [...(bytes ?? [])]
}

describe('the retained scene backing', () => {
  test('a pan shows the scaled backing and then the crisp one', () => {
    const { graph } = retainedPage()
    frame(graph)
    const first = renderer.retainedBacking.backing
    expect(first).toMatchObject(backingGeometry(renderer))
    expect(renderer.sceneBackingNeedsCrispRender).toBe(false)
    // Later builds replay the children's recorded subtrees.
    expect(renderer.subtreePictures.size).toBe(2000)

    renderer.navigationPhase = 'pan'
    renderer.panX = -25
    renderer.zoom = 2
    frame(graph)
    expect(renderer.retainedBacking.backing).toBe(first)
    expect(renderer.sceneBackingNeedsCrispRender).toBe(true)
    // World (20, 0) to (28, 8) lands on screen (15, 0) to (31, 16), drawn from the old backing.
    expect(pixel(20, 4)).toEqual(BLUE)

    renderer.navigationPhase = 'idle'
    let frames = 0
    while (renderer.sceneBackingNeedsCrispRender && frames++ < 200) frame(graph)
    expect(renderer.retainedBacking.backing).toMatchObject(backingGeometry(renderer))
    expect(first!.image.isDeleted()).toBe(true)
    expect(pixel(20, 4)).toEqual(BLUE)
    expect(pixel(31, 4)).not.toEqual(BLUE)
  })

  test('a dragged position draws over the backing what the page drawn directly shows, and keeps the backing', () => {
    const { graph, ids } = retainedPage()
    frame(graph)
    const backing = renderer.retainedBacking.backing
    graph.updateNodePositionPreview(ids[0]!, 200, 250)
    renderer.nodePreviewed(ids[0]!)
    const draws = vi.spyOn(renderer.retainedBacking, 'drawAround')
    frame(graph)
    expect(draws).toHaveLastReturnedWith(true)
    expect(renderer.retainedBacking.backing).toBe(backing)
    expect(pixel(204, 254)).toEqual(BLUE)
    expect(pixel(4, 4)).not.toEqual(BLUE)
    const around = screenPixels()
    renderer.retainedBacking.invalidate()
    frame(graph)
    expect(draws).toHaveLastReturnedWith(false)
    expect(screenPixels()).toEqual(around)
  })

  test('a backing that cannot be allocated warns once and frames still draw', () => {
    const { graph } = retainedPage()
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {})
    renderer.surface!.makeSurface = () => {
      throw new Error('out of memory')
    }
    frame(graph)
    renderer.panX = -10
    frame(graph)
    expect(warn).toHaveBeenCalledTimes(1)
    expect(warn.mock.calls[0]![0]).toMatch(/^Disabling retained scene backing after CanvasKit failed to allocate \d+×\d+$/)
    expect(renderer.retainedBacking.backing).toBeNull()
    expect(pixel(2, 2)).toEqual(BLUE)
  })

  test('an edit mends the parts of the backing it reached, as a new backing would draw them', () => {
    const { graph, ids } = retainedPage()
    frame(graph)
    const backing = renderer.retainedBacking.backing!
    const before = backing.surface
    // A rectangle turns red, another moves to where none was.
    graph.updateNode(ids[0]!, { fills: [solid(0.8, 0.1, 0.1)] })
    renderer.invalidateNodePicture(ids[0]!)
    graph.updateNode(ids[1]!, { y: 250 })
    renderer.invalidateNodePicture(ids[1]!)
    renderer.render(graph, new Set(), undefined, 2, 'scene')
    expect(renderer.retainedBacking.backing).toBe(backing)
    expect(backing.surface).toBe(before)
    expect(backing.sceneVersion).toBe(2)
    expect(pixel(4, 4)).toEqual([204, 26, 26, 255])
    expect(pixel(14, 4)).not.toEqual(BLUE)
    expect(pixel(14, 254)).toEqual(BLUE)
    expect(pixel(24, 4)).toEqual(BLUE)
    const mended = screenPixels()

    renderer.invalidateScenePicture()
    renderer.render(graph, new Set(), undefined, 2, 'scene')
    expect(renderer.retainedBacking.backing).not.toBe(backing)
    expect(screenPixels()).toEqual(mended)
  })

  // As the graph's events reach the renderer: the node and a parent that is not the page, never the page.
  test.each([
    ['deleted', (graph: SceneGraph, id: string) => graph.deleteNode(id)],
    ['moved to another page', (graph: SceneGraph, id: string) => graph.reparentNode(id, graph.addPage('Other').id)],
    ['moved into a frame elsewhere', (graph: SceneGraph, id: string, holder: string) => {
      graph.reparentNode(id, holder)
      graph.updateNode(id, { x: 0, y: 0 })
      renderer.invalidateNodePicture(holder)
    }],
  ])('a child %s is mended away where it was', (_case, leave) => {
    const { graph, ids } = retainedPage()
    const pageId = graph.getPages()[0]!.id
    const holder = graph.createNode('FRAME', pageId, { x: 200, y: 250, width: 40, height: 40, fills: [] }).id
    frame(graph)
    const backing = renderer.retainedBacking.backing!
    leave(graph, ids[0]!, holder)
    renderer.invalidateNodePicture(ids[0]!)
    renderer.render(graph, new Set(), undefined, 2, 'scene')
    expect(renderer.retainedBacking.backing).toBe(backing)
    expect(pixel(4, 4)).not.toEqual(BLUE)
    expect(pixel(14, 4)).toEqual(BLUE)
    const mended = screenPixels()
    renderer.invalidateScenePicture()
    renderer.render(graph, new Set(), undefined, 2, 'scene')
    expect(screenPixels()).toEqual(mended)
  })

  test('an edit while the backing of a moved view is being built mends the one shown', () => {
    const { graph, ids } = retainedPage()
    frame(graph)
    const backing = renderer.retainedBacking.backing!
    renderer.panX = -25
    let clock = 1e9
    vi.spyOn(performance, 'now').mockImplementation(() => (clock += 10))
    frame(graph)
    expect(renderer.retainedBacking.build).not.toBeNull()
    graph.updateNode(ids[5]!, { fills: [solid(0.8, 0.1, 0.1)] })
    renderer.invalidateNodePicture(ids[5]!)
    renderer.render(graph, new Set(), undefined, 2, 'scene')
    // World (50, 0) lies at screen (25, 0) under the new pan.
    expect(renderer.retainedBacking.backing).toBe(backing)
    expect(backing.sceneVersion).toBe(2)
    expect(pixel(29, 4)).toEqual([204, 26, 26, 255])
  })

  test('an edit beneath a background blur builds the backing again', () => {
    const { graph, ids } = retainedPage()
    const pageId = graph.getPages()[0]!.id
    const BLUR = { type: 'BACKGROUND_BLUR' as const, color: { r: 0, g: 0, b: 0, a: 0 }, offset: { x: 0, y: 0 }, radius: 8, spread: 0, visible: true, blendMode: 'NORMAL' as const, showShadowBehindNode: false }
    const glass = graph.createNode('FRAME', pageId, { x: 0, y: 0, width: 30, height: 30, fills: [] }).id
    graph.createNode('RECTANGLE', glass, { x: 0, y: 0, width: 10, height: 10, effects: [BLUR] })
    frame(graph)
    const backing = renderer.retainedBacking.backing
    graph.updateNode(ids[0]!, { fills: [solid(0.8, 0.1, 0.1)] })
    renderer.invalidateNodePicture(ids[0]!)
    renderer.render(graph, new Set(), undefined, 2, 'scene')
    expect(renderer.retainedBacking.backing).not.toBe(backing)
  })

  test('a new scene version keeps the backing unless the graph changed without telling the renderer', () => {
    const { graph, ids } = retainedPage()
    frame(graph)
    const backing = renderer.retainedBacking.backing
    // Asked for after changes already drawn (a gesture's commit): nothing to draw again.
    renderer.render(graph, new Set(), undefined, 2, 'scene')
    expect(renderer.retainedBacking.backing).toBe(backing)
    expect(backing?.sceneVersion).toBe(2)
    expect(renderer.subtreePictures.size).toBe(2000)
    // Nodes built where nobody saw them tell no node event.
    graph.buildUnseen(() => graph.updateNode(ids[0]!, { fills: [solid(0.8, 0.1, 0.1)] }))
    renderer.render(graph, new Set(), undefined, 3, 'scene')
    expect(renderer.retainedBacking.backing).not.toBe(backing)
    expect(renderer.retainedBacking.backing?.sceneVersion).toBe(3)
    expect(pixel(4, 4)).toEqual([204, 26, 26, 255])
  })

  test("a large page's backing is built a step a frame, showing what stands of it", () => {
    const graph = new SceneGraph()
    const pageId = graph.getPages()[0]!.id
    // Five columns of 900 rectangles: more nodes than a page drawn at once holds.
    for (let column = 0; column < 5; column++) {
      const frameId = graph.createNode('FRAME', pageId, { x: column * 80, y: 0, width: 60, height: 300, fills: [] }).id
      for (let k = 0; k < 900; k++) graph.createNode('RECTANGLE', frameId, { x: (k % 6) * 10, y: Math.floor(k / 6) * 2, width: 8, height: 1, fills: [solid(0.2, 0.4, 0.8)] })
    }
    renderer = new CanvasRenderer(ck, makeRasterSurface(ck, WIDTH, HEIGHT))
    renderer.pageId = pageId
    renderer.viewportWidth = WIDTH
    renderer.viewportHeight = HEIGHT
    // A clock that spends a step at every reading: each frame draws one column.
    let clock = 0
    vi.spyOn(performance, 'now').mockImplementation(() => (clock += 20))
    frame(graph)
    expect(renderer.retainedBacking.backing).toBeNull()
    expect(renderer.sceneBackingNeedsCrispRender).toBe(true)
    expect(pixel(4, 0)).toEqual(BLUE)
    expect(pixel(324, 0)).not.toEqual(BLUE)
    let frames = 1
    while (renderer.sceneBackingNeedsCrispRender && frames++ < 20) frame(graph)
    expect(frames).toBe(5)
    expect(renderer.retainedBacking.backing).toMatchObject(backingGeometry(renderer))
    expect(pixel(324, 0)).toEqual(BLUE)
  })
})
