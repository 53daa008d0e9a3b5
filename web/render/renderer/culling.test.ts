// Culling in a direct frame: a node whose box lies outside the view is skipped unless its strokes or shadows reach
// into it.
import { describe, expect, test } from 'vitest'
import type { CanvasKit } from 'canvaskit-wasm'
import type { NodeChanges } from '../../model/graph/nodes/node-types'
import type { Effect } from '../../model/graph/nodes/paint-types'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { initCanvasKit } from '../canvaskit/init-canvaskit'
import { makeRasterSurface } from '../export/raster-surface'
import { solid, stroke } from '../test-support/paints'
import { CanvasRenderer } from './canvas-renderer'

const SIZE = 64

function pixels(ck: CanvasKit, surface: NonNullable<ReturnType<typeof makeRasterSurface>>): Uint8Array {
  const image = surface.makeImageSnapshot()
  try {
    return image.readPixels(0, 0, { width: SIZE, height: SIZE, colorType: ck.ColorType.RGBA_8888, alphaType: ck.AlphaType.Unpremul, colorSpace: ck.ColorSpace.SRGB }) as Uint8Array
  } finally {
    image.delete()
  }
}

/** The direct frame of the page, and how many nodes it culled. */
function directFrame(ck: CanvasKit, graph: SceneGraph, pageId: string): { pixels: Uint8Array; culled: number } {
  const renderer = new CanvasRenderer(ck, makeRasterSurface(ck, SIZE, SIZE))
  try {
    Object.assign(renderer, { pageId, viewportWidth: SIZE, viewportHeight: SIZE })
    renderer.render(graph)
    return { pixels: pixels(ck, renderer.surface!), culled: renderer.culledCount }
  } finally {
    renderer.destroy()
  }
}

/** The page with nothing culled. */
function wholeFrame(ck: CanvasKit, graph: SceneGraph, pageId: string): Uint8Array {
  const surface = makeRasterSurface(ck, SIZE, SIZE)!
  const renderer = new CanvasRenderer(ck, null)
  try {
    const page = renderer.pageColor
    surface.getCanvas().clear(ck.Color4f(page.r, page.g, page.b, 1))
    renderer.renderSceneToCanvas(surface.getCanvas(), graph, pageId)
    surface.flush()
    return pixels(ck, surface)
  } finally {
    renderer.destroy()
    surface.delete()
  }
}

const shadow: Effect = { type: 'DROP_SHADOW', visible: true, radius: 4, spread: 0, color: { r: 0, g: 0, b: 0, a: 1 }, offset: { x: -6, y: 0 }, blendMode: 'NORMAL', showShadowBehindNode: false }
const beyondRight: NodeChanges = { x: SIZE + 2, y: 20, width: 20, height: 20, fills: [solid(0.2, 0.4, 0.9)] }

describe('nodes beyond the view', () => {
  test.each<[string, NodeChanges]>([
    ['an outside stroke', { ...beyondRight, strokes: [stroke(6, 'OUTSIDE')] }],
    ['a thick centred stroke', { ...beyondRight, strokes: [stroke(8, 'CENTER')] }],
    ['a shadow cast into the view', { ...beyondRight, effects: [shadow] }],
    ['a turned box with an outside stroke', { ...beyondRight, x: SIZE + 6, rotation: 30, strokes: [stroke(4, 'OUTSIDE')] }],
  ])('%s still draws what reaches into the view', async (_name, fields) => {
    const ck = await initCanvasKit()
    const graph = new SceneGraph()
    const pageId = graph.getPages()[0]!.id
    graph.createNode('RECTANGLE', pageId, fields)
    const direct = directFrame(ck, graph, pageId).pixels
    const whole = wholeFrame(ck, graph, pageId)
    expect(whole.some((value, index) => value !== whole[index % 4])).toBe(true)
    expect(direct).toEqual(whole)
  })

  test('a box far beyond the view with a thin stroke and a shadow is culled', async () => {
    const ck = await initCanvasKit()
    const graph = new SceneGraph()
    const pageId = graph.getPages()[0]!.id
    graph.createNode('RECTANGLE', pageId, { ...beyondRight, x: SIZE + 100, strokes: [stroke(2, 'OUTSIDE')], effects: [shadow] })
    expect(directFrame(ck, graph, pageId).culled).toBe(1)
  })
})
