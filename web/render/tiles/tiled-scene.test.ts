import type { CanvasKit } from 'canvaskit-wasm'
import { afterEach, beforeAll, describe, expect, test } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { initCanvasKit } from '../canvaskit/init-canvaskit'
import { makeRasterSurface } from '../export/raster-surface'
import { CanvasRenderer } from '../renderer/canvas-renderer'
import { solid } from '../test-support/probe'
import { TILE_SIZE } from './tile-cache'

const WIDTH = 800
const HEIGHT = 600
let ck: CanvasKit
let renderer: CanvasRenderer

beforeAll(async () => {
  ck = await initCanvasKit()
})

afterEach(() => renderer.destroy())

/** 20,000 8-unit rectangles on a 10-unit grid, 200 to a row. */
function largePage() {
  const graph = new SceneGraph()
  const pageId = graph.getPages()[0]!.id
  const ids: string[] = []
  for (let k = 0; k < 20_000; k++) ids.push(graph.createNode('RECTANGLE', pageId, { x: (k % 200) * 10, y: Math.floor(k / 200) * 10, width: 8, height: 8, fills: [solid(0.2, 0.4, 0.8)] }).id)
  return { graph, pageId, ids }
}

function tiledRenderer(pageId: string): CanvasRenderer {
  const r = new CanvasRenderer(ck, makeRasterSurface(ck, WIDTH, HEIGHT))
  r.pageId = pageId
  r.viewportWidth = WIDTH
  r.viewportHeight = HEIGHT
  r.tiledSceneEnabled = true
  return r
}

/** Frames until nothing is pending; answers how many tiles were rendered meanwhile. */
function settle(graph: SceneGraph, sceneVersion: number): number {
  let rendered = 0
  for (let frame = 0; frame < 1000; frame++) {
    renderer.render(graph, new Set(), undefined, sceneVersion, 'scene')
    const metrics = lastMetrics()
    rendered += metrics.mandatoryCompleted + metrics.interruptibleCompleted
    if (!renderer.tiledScenePending) return rendered
  }
  throw new Error('The tiled scene never settled')
}

let lastMetrics = () => ({ mandatoryCompleted: 0, interruptibleCompleted: 0 })

function recordMetrics(): void {
  const scene = renderer.tiledScene
  const original = scene.renderFrame.bind(scene)
  scene.renderFrame = (...args) => {
    const result = original(...args)
    lastMetrics = () => result.metrics
    return result
  }
}

function pixel(x: number, y: number): number[] {
  const image = renderer.surface!.makeImageSnapshot()
  const bytes = image.readPixels(x, y, { width: 1, height: 1, colorType: ck.ColorType.RGBA_8888, alphaType: ck.AlphaType.Unpremul, colorSpace: ck.ColorSpace.SRGB })
  image.delete()
  return [...(bytes ?? [])]
}

/** The large page on a fresh tiled renderer, settled at scene version 1. */
function settledLargePage() {
  const page = largePage()
  renderer = tiledRenderer(page.pageId)
  recordMetrics()
  settle(page.graph, 1)
  return page
}

const VISIBLE_TILES = Math.ceil(WIDTH / TILE_SIZE) * Math.ceil(HEIGHT / TILE_SIZE)

describe('the tiled scene', { timeout: 30_000 }, () => {
  test('a page of 20,000 rectangles settles with every visible tile drawn', () => {
    const { graph, pageId } = largePage()
    renderer = tiledRenderer(pageId)
    recordMetrics()
    const rendered = settle(graph, 1)
    expect(renderer.tiledSceneCovered).toBe(true)
    // The visible tiles and then the ring around them.
    expect(rendered).toBe((Math.ceil(WIDTH / TILE_SIZE) + 2) * (Math.ceil(HEIGHT / TILE_SIZE) + 2))
    expect(pixel(4, 4)).toEqual([51, 102, 204, 255])
  })

  test('a colour change re-renders only the tiles it overlaps', () => {
    const { graph, ids } = settledLargePage()
    const id = ids[200 * 30 + 30]!
    graph.updateNode(id, { fills: [solid(1, 0, 0)] })
    renderer.tiledScene.invalidateNode(id, graph)
    expect(settle(graph, 2)).toBe(1)
    expect(pixel(304, 304)).toEqual([255, 0, 0, 255])
  })

  test('an opacity change rebuilds the structure', () => {
    const { graph, ids } = settledLargePage()
    const index = renderer.tiledScene.index
    graph.updateNode(ids[0]!, { opacity: 0.5 })
    renderer.tiledScene.invalidateNode(ids[0]!, graph)
    expect(renderer.tiledScene.index).toBeNull()
    expect(settle(graph, 2)).toBeGreaterThanOrEqual(VISIBLE_TILES)
    expect(renderer.tiledScene.index).not.toBe(index)
  })

  test('while panning no tile is rendered and the page still shows', () => {
    const { graph, pageId } = largePage()
    renderer = tiledRenderer(pageId)
    recordMetrics()
    renderer.navigationPhase = 'pan'
    renderer.render(graph, new Set(), undefined, 1, 'scene')
    expect(lastMetrics()).toMatchObject({ mandatoryCompleted: 0, interruptibleCompleted: 0 })
    expect(renderer.tiledSceneCovered).toBe(false)
    expect(pixel(4, 4)).toEqual([51, 102, 204, 255])
  })
})
