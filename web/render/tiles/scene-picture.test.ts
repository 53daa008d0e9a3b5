import type { CanvasKit } from 'canvaskit-wasm'
import { beforeAll, describe, expect, test } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { initCanvasKit } from '../canvaskit/init-canvaskit'
import { makeRasterSurface } from '../export/raster-surface'
import { CanvasRenderer } from '../renderer/canvas-renderer'
import { solid } from '../test-support/probe'

let ck: CanvasKit

beforeAll(async () => {
  ck = await initCanvasKit()
})

function redOnPage(frames: (renderer: CanvasRenderer, graph: SceneGraph, id: string) => void): number[] {
  const graph = new SceneGraph()
  const pageId = graph.getPages()[0]!.id
  const id = graph.createNode('RECTANGLE', pageId, { x: 0, y: 0, width: 10, height: 10, fills: [solid(1, 0, 0)] }).id
  const renderer = new CanvasRenderer(ck, makeRasterSurface(ck, 20, 20))
  try {
    renderer.pageId = pageId
    renderer.viewportWidth = 20
    renderer.viewportHeight = 20
    frames(renderer, graph, id)
    const image = renderer.surface!.makeImageSnapshot()
    const bytes = image.readPixels(5, 5, { width: 1, height: 1, colorType: ck.ColorType.RGBA_8888, alphaType: ck.AlphaType.Unpremul, colorSpace: ck.ColorSpace.SRGB })
    image.delete()
    return [...(bytes ?? [])]
  } finally {
    renderer.destroy()
  }
}

describe('the page picture', () => {
  test('is replayed while the scene version stays and recorded again when it moves', () => {
    const pixel = redOnPage((renderer, graph, id) => {
      renderer.render(graph, new Set(), undefined, 1)
      const picture = renderer.scenePicture.picture
      renderer.render(graph, new Set(), undefined, 1)
      expect(renderer.scenePicture.picture).toBe(picture)
      graph.updateNode(id, { fills: [solid(0, 1, 0)] })
      renderer.render(graph, new Set(), undefined, 2)
      expect(picture!.isDeleted()).toBe(true)
    })
    expect(pixel).toEqual([0, 255, 0, 255])
  })

  test.each([
    ['without a scene version', (renderer: CanvasRenderer, graph: SceneGraph) => renderer.render(graph)],
    ['with an overlay that changes the scene', (renderer: CanvasRenderer, graph: SceneGraph, id: string) => renderer.render(graph, new Set(), { dropTargetId: id }, 1)],
  ])('a frame %s draws directly and keeps no picture', (_name, frame) => {
    const pixel = redOnPage((renderer, graph, id) => {
      frame(renderer, graph, id)
      expect(renderer.scenePicture.picture).toBeNull()
    })
    expect(pixel).toEqual([255, 0, 0, 255])
  })
})

describe('the last frame’s scene', () => {
  // A frame for a new hover or selection leaves the scene as it was: it is drawn from the last frame's pixels.
  test.each<[string, (renderer: CanvasRenderer, id: string) => number, boolean]>([
    ['nothing of the scene or the view changed', () => 1, false],
    ['a new scene version', () => 2, true],
    ['a pan', (renderer) => ((renderer.panX = 3), 1), true],
    ['a zoom', (renderer) => ((renderer.zoom = 2), 1), true],
    ['another device pixel ratio', (renderer) => ((renderer.dpr = 2), 1), true],
    ['a node whose picture was dropped without a new version', (renderer, id) => (renderer.invalidateNodePicture(id), 1), true],
  ])('after %s the scene is drawn again or kept as it should be', (_name, change, drawsScene) => {
    let drawn = 0
    const pixel = redOnPage((renderer, graph, id) => {
      renderer.render(graph, new Set(), undefined, 1)
      const draw = renderer.scenePicture.draw.bind(renderer.scenePicture)
      renderer.scenePicture.draw = (...args) => {
        drawn++
        draw(...args)
      }
      renderer.render(graph, new Set(), undefined, change(renderer, id))
    })
    expect(drawn).toBe(drawsScene ? 1 : 0)
    expect(pixel).toEqual([255, 0, 0, 255])
  })
})
