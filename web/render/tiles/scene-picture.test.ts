import type { CanvasKit } from 'canvaskit-wasm'
import { beforeAll, describe, expect, test } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { initCanvasKit } from '../canvaskit/init-canvaskit'
import { makeRasterSurface } from '../export/raster-surface'
import { CanvasRenderer } from '../renderer/canvas-renderer'
import { solid } from '../test-support/probe'
import { ScenePicture } from './scene-picture'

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

describe('a page shown anew', () => {
  // Four red squares side by side on a 40 × 10 page, and a clock that runs 40 ms at each reading: a frame records one square.
  function squares() {
    const graph = new SceneGraph()
    const pageId = graph.getPages()[0]!.id
    const ids = [0, 1, 2, 3].map((i) => graph.createNode('RECTANGLE', pageId, { x: i * 10, y: 0, width: 10, height: 10, fills: [solid(1, 0, 0)] }).id)
    const renderer = new CanvasRenderer(ck, makeRasterSurface(ck, 40, 10))
    renderer.pageId = pageId
    renderer.viewportWidth = 40
    renderer.viewportHeight = 10
    let clock = 0
    const picture = new ScenePicture(() => (clock += 40))
    ;(renderer as { scenePicture: ScenePicture }).scenePicture = picture
    const redSquares = () => {
      const image = renderer.surface!.makeImageSnapshot()
      const bytes = image.readPixels(0, 5, { width: 40, height: 1, colorType: ck.ColorType.RGBA_8888, alphaType: ck.AlphaType.Unpremul, colorSpace: ck.ColorSpace.SRGB })!
      image.delete()
      return [0, 1, 2, 3].filter((i) => bytes[(i * 10 + 5) * 4] === 255 && bytes[(i * 10 + 5) * 4 + 1] === 0)
    }
    return { graph, ids, renderer, picture, redSquares }
  }

  test('is recorded a budget per frame: each frame shows what is recorded so far, and the page is pending until whole', () => {
    const { graph, renderer, picture, redSquares } = squares()
    try {
      const shown: number[][] = []
      const pending: boolean[] = []
      for (let frame = 0; frame < 4; frame++) {
        renderer.render(graph, new Set(), undefined, 1)
        shown.push(redSquares())
        pending.push(renderer.scenePicturePending)
      }
      expect(shown).toEqual([[0], [0, 1], [0, 1, 2], [0, 1, 2, 3]])
      expect(pending).toEqual([true, true, true, false])
      expect(picture.picture).not.toBeNull()
    } finally {
      renderer.destroy()
    }
  })

  test.each([
    ['once it was shown whole', 4],
    ['while it is being recorded', 2],
  ])('the same page changed %s is recorded again whole in one frame', (_, framesBefore) => {
    const { graph, ids, renderer, redSquares } = squares()
    try {
      for (let frame = 0; frame < framesBefore; frame++) renderer.render(graph, new Set(), undefined, 1)
      graph.updateNode(ids[3]!, { fills: [solid(0, 1, 0)] })
      renderer.render(graph, new Set(), undefined, 2)
      expect(renderer.scenePicturePending).toBe(false)
      expect(redSquares()).toEqual([0, 1, 2])
    } finally {
      renderer.destroy()
    }
  })
})
