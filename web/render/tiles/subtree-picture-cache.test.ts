import type { CanvasKit, SkPicture } from 'canvaskit-wasm'
import { beforeAll, describe, expect, test } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { createCollection, createVariable } from '../../model/graph/variables/variables'
import { initCanvasKit } from '../canvaskit/init-canvaskit'
import { makeRasterSurface } from '../export/raster-surface'
import { CanvasRenderer } from '../renderer/canvas-renderer'
import type { SceneOverlayState } from '../renderer/overlay-state'
import { solid } from '../test-support/probe'

let ck: CanvasKit

beforeAll(async () => {
  ck = await initCanvasKit()
})

const RED = solid(1, 0, 0)
const GREEN = solid(0, 1, 0)

/**
 * Two frames side by side on the page, a red square in each over a row of dots along its foot (enough
 * nodes for a picture of its own); the page drawn once at scene version 1.
 */
function twoFrames() {
  const graph = new SceneGraph()
  const pageId = graph.getPages()[0]!.id
  const square = (x: number) => {
    const frame = graph.createNode('FRAME', pageId, { x, y: 0, width: 10, height: 10, fills: [] })
    for (let dot = 0; dot < 20; dot++) graph.createNode('RECTANGLE', frame.id, { x: dot % 10, y: 9, width: 1, height: 1, fills: [GREEN] })
    return { frame: frame.id, square: graph.createNode('RECTANGLE', frame.id, { x: 0, y: 0, width: 10, height: 9, fills: [RED] }).id }
  }
  const left = square(0)
  const right = square(10)
  const renderer = new CanvasRenderer(ck, makeRasterSurface(ck, 20, 10))
  renderer.pageId = pageId
  renderer.viewportWidth = 20
  renderer.viewportHeight = 10
  const versions = (sceneVersion: number) => ({ pageId, sceneVersion, positionPreviewVersion: graph.positionPreviewVersion, fontGeneration: renderer.fontGeneration })
  const pictureOf = (id: string, sceneVersion: number): SkPicture | null => renderer.subtreePictures.subtreePicture(renderer, graph, id, versions(sceneVersion))
  const pixel = (x: number) => {
    const image = renderer.surface!.makeImageSnapshot()
    const bytes = image.readPixels(x, 5, { width: 1, height: 1, colorType: ck.ColorType.RGBA_8888, alphaType: ck.AlphaType.Unpremul, colorSpace: ck.ColorSpace.SRGB })
    image.delete()
    return [...(bytes ?? [])]
  }
  const pixels = () => {
    const image = renderer.surface!.makeImageSnapshot()
    const bytes = image.readPixels(0, 0, { width: 20, height: 10, colorType: ck.ColorType.RGBA_8888, alphaType: ck.AlphaType.Unpremul, colorSpace: ck.ColorSpace.SRGB })
    image.delete()
    return [...(bytes ?? [])]
  }
  renderer.render(graph, new Set(), undefined, 1)
  return { graph, renderer, left, right, pictureOf, pixel, pixels }
}

type Scene = ReturnType<typeof twoFrames>

describe('pictures of the page’s top-level children', () => {
  test('a page of loose shapes draws them into its own picture, with none of their own', () => {
    const graph = new SceneGraph()
    const pageId = graph.getPages()[0]!.id
    for (let k = 0; k < 50; k++) graph.createNode('RECTANGLE', pageId, { x: k % 10, y: Math.floor(k / 10), width: 1, height: 1, fills: [RED] })
    const renderer = new CanvasRenderer(ck, makeRasterSurface(ck, 20, 10))
    try {
      renderer.pageId = pageId
      renderer.viewportWidth = 20
      renderer.viewportHeight = 10
      renderer.render(graph, new Set(), undefined, 1)
      expect(renderer.subtreePictures.size).toBe(0)
      expect(renderer.scenePicture.picture).not.toBeNull()
    } finally {
      renderer.destroy()
    }
  })

  test('an edit told by its node event records again only the frame it reached', () => {
    const scene = twoFrames()
    try {
      const [left, right] = [scene.pictureOf(scene.left.frame, 1), scene.pictureOf(scene.right.frame, 1)]
      scene.graph.updateNode(scene.left.square, { fills: [GREEN] })
      scene.renderer.invalidateNodePicture(scene.left.square)
      scene.renderer.render(scene.graph, new Set(), undefined, 2)
      expect(left!.isDeleted()).toBe(true)
      expect(scene.pictureOf(scene.right.frame, 2)).toBe(right)
      expect([scene.pixel(5), scene.pixel(15)]).toEqual([[0, 255, 0, 255], [255, 0, 0, 255]])
    } finally {
      scene.renderer.destroy()
    }
  })

  test('a node a preview moved records its frame again when the preview is over', () => {
    const scene = twoFrames()
    try {
      const left = scene.pictureOf(scene.left.frame, 1)
      scene.graph.updateNodePreview(scene.left.square, { x: 5 })
      scene.renderer.nodePreviewed(scene.left.square)
      // Beside an edit elsewhere, told by its event: the new scene version is explained.
      scene.graph.updateNode(scene.right.square, { fills: [GREEN] })
      scene.renderer.invalidateNodePicture(scene.right.square)
      scene.renderer.render(scene.graph, new Set(), undefined, 2)
      expect(left!.isDeleted()).toBe(true)
      expect([scene.pixel(2), scene.pixel(7)]).toEqual([[245, 245, 245, 255], [255, 0, 0, 255]])
    } finally {
      scene.renderer.destroy()
    }
  })

  // A colour variable's value changes without a node event: a kept picture would still show the old colour.
  test.each<[string, (scene: Scene) => void]>([
    ['a scene version no node event tells of', (scene) => scene.graph.updateNode(scene.left.square, { fills: [GREEN], boundVariables: {} })],
    [
      'a variable’s new value beside an edit elsewhere',
      (scene) => {
        const variable = scene.graph.variables.values().next().value!
        for (const mode of Object.keys(variable.valuesByMode)) variable.valuesByMode[mode] = { r: 0, g: 1, b: 0, a: 1 }
        scene.graph.updateNode(scene.right.square, { opacity: 1 })
        scene.renderer.invalidateNodePicture(scene.right.square)
      },
    ],
  ])('%s records every frame again', (_name, change) => {
    const scene = twoFrames()
    try {
      const collection = createCollection(scene.graph, 'Colours')
      const variable = createVariable(scene.graph, 'Accent', 'COLOR', collection.id, { r: 1, g: 0, b: 0, a: 1 })
      scene.graph.updateNode(scene.left.square, { boundVariables: { 'fills/0/color': variable.id } })
      scene.renderer.render(scene.graph, new Set(), undefined, 2)
      const left = scene.pictureOf(scene.left.frame, 2)
      change(scene)
      scene.renderer.render(scene.graph, new Set(), undefined, 3)
      expect(left!.isDeleted()).toBe(true)
      expect(scene.pixel(5)).toEqual([0, 255, 0, 255])
    } finally {
      scene.renderer.destroy()
    }
  })

  // A gesture's frames draw the nodes it touches with the overlay and the rest from their pictures: they must
  // show what drawing the whole page directly shows.
  test.each<[string, (scene: Scene) => SceneOverlayState]>([
    ['a turn previewed on one frame', (scene) => ({ rotationPreview: { nodeId: scene.left.square, angle: 30 } })],
    ['a frame marked as the drop target', (scene) => ({ dropTargetId: scene.right.frame })],
    [
      'a drag previewing a node of one frame',
      (scene) => {
        scene.graph.updateNodePreview(scene.right.square, { x: 4, y: 3 })
        scene.renderer.nodePreviewed(scene.right.square)
        return { dropTargetId: scene.left.frame }
      },
    ],
  ])('%s draws what the whole page drawn directly shows', (_name, gesture) => {
    const scene = twoFrames()
    try {
      const untouched = scene.pictureOf(scene.left.frame, 1)
      const overlay = gesture(scene)
      scene.renderer.render(scene.graph, new Set(), overlay, 1)
      const composed = scene.pixels()
      scene.renderer.render(scene.graph, new Set(), overlay)
      expect(composed).toEqual(scene.pixels())
      expect(untouched!.isDeleted()).toBe(false)
    } finally {
      scene.renderer.destroy()
    }
  })
})
