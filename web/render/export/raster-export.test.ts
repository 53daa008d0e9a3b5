// Raster export, thumbnails and headless rendering of small scenes.
import { describe, expect, test } from 'vitest'
import { initCanvasKit } from '../canvaskit/init-canvaskit'
import { headlessRenderNodes, headlessRenderer } from '../headless/headless-render'
import { getTextMeasurer, setTextMeasurer } from '../layout/text-measurer-slot'
import type { TextMeasurer } from '../../model/editor/services/text-measurer'
import { decodePng } from '../test-support/image-compare'
import { CanvasRenderer } from '../renderer/canvas-renderer'
import { makeRasterSurface } from './raster-surface'
import { ProbeScene, solid } from '../test-support/probe'
import { renderNodesToImage, renderThumbnail, renderThumbnailSteps, SINGLE_PAGE_MESSAGE, TOO_LARGE_MESSAGE } from './raster-export'

const ck = await initCanvasKit()
const size = (png: Uint8Array | null) => {
  const image = decodePng(ck, png!)
  return [image.width, image.height]
}

describe('renderNodesToImage', () => {
  test('a 100 × 50 rectangle at scale 2 gives a 200 × 100 PNG filled to its edges', async () => {
    const scene = new ProbeScene()
    const node = scene.add('RECTANGLE', { x: 7, y: 3, width: 100, height: 50, fills: [solid(0, 0.5, 1)] })
    const png = renderNodesToImage(ck, await headlessRenderer(), scene.graph, scene.pageId, [node.id], { scale: 2 })
    const image = decodePng(ck, png!)
    expect([image.width, image.height]).toEqual([200, 100])
    expect(Array.from(image.data.slice(0, 4))).toEqual([0, 128, 255, 255])
  })

  test.each([['JPG' as const, [0xff, 0xd8]], ['WEBP' as const, [0x52, 0x49]]])('%s encodes', async (format, magic) => {
    const scene = new ProbeScene()
    const node = scene.add('RECTANGLE', { width: 10, height: 10, fills: [solid(1, 0, 0)] })
    const bytes = renderNodesToImage(ck, await headlessRenderer(), scene.graph, scene.pageId, [node.id], { format })
    expect(Array.from(bytes!.slice(0, 2))).toEqual(magic)
  })

  test('a selection across two pages throws, an empty or invisible one gives nothing, a huge one is too large', async () => {
    const scene = new ProbeScene()
    const other = scene.graph.addPage('Other')
    const here = scene.add('RECTANGLE', { width: 10, height: 10, fills: [solid(1, 0, 0)] })
    const there = scene.graph.createNode('RECTANGLE', other.id, { width: 10, height: 10 })
    const hidden = scene.add('RECTANGLE', { width: 10, height: 10, visible: false })
    const huge = scene.add('RECTANGLE', { width: 100_000, height: 100_000, fills: [solid(1, 0, 0)] })
    const renderer = await headlessRenderer()
    expect(() => renderNodesToImage(ck, renderer, scene.graph, scene.pageId, [here.id, there.id])).toThrow(SINGLE_PAGE_MESSAGE)
    expect(renderNodesToImage(ck, renderer, scene.graph, scene.pageId, [hidden.id])).toBeNull()
    expect(() => renderNodesToImage(ck, renderer, scene.graph, scene.pageId, [huge.id])).toThrow(TOO_LARGE_MESSAGE)
  })

  test('trimming crops transparent margins of 2 pixels or more and leaves a 1-pixel margin', async () => {
    const scene = new ProbeScene()
    const group = scene.add('GROUP', { width: 20, height: 20 })
    scene.add('RECTANGLE', { x: 0, y: 0, width: 20, height: 20, fills: [solid(1, 0, 0, 1, 0)] }, group.id)
    const inner = scene.add('RECTANGLE', { x: 5, y: 1, width: 10, height: 18, fills: [solid(1, 0, 0)] }, group.id)
    const renderer = await headlessRenderer()
    expect(size(renderNodesToImage(ck, renderer, scene.graph, scene.pageId, [group.id], { trimTransparent: true }))).toEqual([10, 18])
    scene.graph.updateNode(inner.id, { x: 1, width: 18 })
    expect(size(renderNodesToImage(ck, renderer, scene.graph, scene.pageId, [group.id], { trimTransparent: true }))).toEqual([20, 20])
  })

  test('a node inside a rotated frame exports with the frame rotation baked in', async () => {
    const scene = new ProbeScene()
    const frame = scene.add('FRAME', { width: 100, height: 20, rotation: 90 })
    const bar = scene.add('RECTANGLE', { width: 100, height: 20, fills: [solid(1, 0, 0)] }, frame.id)
    expect(size(renderNodesToImage(ck, await headlessRenderer(), scene.graph, scene.pageId, [bar.id]))).toEqual([20, 100])
  })
})

test('a thumbnail of a 2000 × 1000 page in a 512 × 512 box is 512 × 256', async () => {
  const scene = new ProbeScene()
  scene.add('RECTANGLE', { width: 2000, height: 1000, fills: [solid(0, 0, 1)] })
  expect(size(renderThumbnail(ck, await headlessRenderer(), scene.graph, scene.pageId, 512, 512))).toEqual([512, 256])
  expect(renderThumbnail(ck, await headlessRenderer(), new ProbeScene().graph, new ProbeScene().pageId, 512, 512)).toBeNull()
})

describe('a thumbnail in steps', () => {
  const threeSquares = () => {
    const scene = new ProbeScene()
    for (const [x, fill] of [[0, solid(1, 0, 0)], [100, solid(0, 1, 0)], [200, solid(0, 0, 1)]] as const) scene.add('RECTANGLE', { x, width: 100, height: 100, fills: [fill] })
    return scene
  }

  test('pauses after each top-level child and draws what the thumbnail drawn at once draws', async () => {
    const scene = threeSquares()
    const renderer = await headlessRenderer()
    const steps = renderThumbnailSteps(ck, renderer, scene.graph, scene.pageId, 300, 100)
    let pauses = 0
    let step = steps.next()
    for (; !step.done; step = steps.next()) pauses++
    expect(pauses).toBe(3)
    expect(decodePng(ck, step.value!).data).toEqual(decodePng(ck, renderThumbnail(ck, renderer, scene.graph, scene.pageId, 300, 100)!).data)
  })

  test('gives nothing once the renderer is destroyed part-way', async () => {
    const scene = threeSquares()
    // Not the shared headless renderer: this one is destroyed.
    const renderer = new CanvasRenderer(ck, makeRasterSurface(ck, 1, 1))
    const steps = renderThumbnailSteps(ck, renderer, scene.graph, scene.pageId, 300, 100)
    steps.next()
    renderer.destroy()
    let step = steps.next()
    while (!step.done) step = steps.next()
    expect(step.value).toBeNull()
  })
})

test('two overlapping headless exports leave the text measurer as it was', async () => {
  const before: TextMeasurer = () => ({ width: 1, height: 1 })
  setTextMeasurer(before)
  const scene = new ProbeScene()
  const node = scene.add('TEXT', { width: 100, height: 20, text: 'Hello', fills: [solid(0, 0, 0)] })
  const first = headlessRenderNodes(scene.graph, scene.pageId, [node.id])
  const second = headlessRenderNodes(scene.graph, scene.pageId, [node.id])
  await Promise.all([first, second])
  expect(getTextMeasurer()).toBe(before)
  setTextMeasurer(undefined)
})
