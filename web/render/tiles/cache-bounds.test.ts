import type { CanvasKit, EmbindObject } from 'canvaskit-wasm'
import { beforeAll, describe, expect, test } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { initCanvasKit } from '../canvaskit/init-canvaskit'
import { makeRasterSurface } from '../export/raster-surface'
import { CanvasRenderer } from '../renderer/canvas-renderer'
import { solid } from '../test-support/probe'
import { ChunkPictureCache } from './chunk-picture-cache'
import { TileCache } from './tile-cache'

const TILE_BYTES = 256 * 256 * 4
const BOUND_TILES = 24
const PICTURE_BOUND_BYTES = 16 * 1024
let ck: CanvasKit

beforeAll(async () => {
  ck = await initCanvasKit()
})

type Tracked = EmbindObject<string>

/** Wraps the factories of surfaces, images and pictures so that every object they make is remembered. */
function trackCanvasKitObjects(): { created: Map<string, Tracked[]>; restore: () => void } {
  const created = new Map<string, Tracked[]>()
  const restores: (() => void)[] = []
  const wrap = (owner: object, name: string) => {
    const target = owner as Record<string, (...args: unknown[]) => unknown>
    const original = target[name]!
    target[name] = function (this: unknown, ...args: unknown[]) {
      const made = original.apply(this, args) as Tracked | null
      if (made) created.set(name, [...(created.get(name) ?? []), made])
      return made
    }
    restores.push(() => (target[name] = original))
  }
  wrap(ck, 'MakeSurface')
  // The surface class is not in the module's type declarations.
  const surfaceClass = (ck as unknown as { Surface: { prototype: object } }).Surface
  wrap(surfaceClass.prototype, 'makeSurface')
  wrap(surfaceClass.prototype, 'makeImageSnapshot')
  wrap(ck.PictureRecorder.prototype, 'finishRecordingAsPicture')
  return { created, restore: () => restores.forEach((restore) => restore()) }
}

/** A small pseudo-random sequence, the same every run. */
function sequence(seed: number): () => number {
  let state = seed
  return () => {
    state = (state * 1_103_515_245 + 12_345) % 2 ** 31
    return state / 2 ** 31
  }
}

describe('caches under 1,000 random pans and zooms', () => {
  test('stay within their bound and leave no CanvasKit object behind', () => {
    const graph = new SceneGraph()
    const pageId = graph.getPages()[0]!.id
    for (let k = 0; k < 400; k++) graph.createNode('RECTANGLE', pageId, { x: (k % 20) * 50, y: Math.floor(k / 20) * 50, width: 30, height: 30, fills: [solid(k / 400, 0.4, 0.8)] })
    const tracker = trackCanvasKitObjects()
    const renderer = new CanvasRenderer(ck, makeRasterSurface(ck, 300, 200))
    try {
      renderer.pageId = pageId
      renderer.viewportWidth = 300
      renderer.viewportHeight = 200
      renderer.tiledSceneEnabled = true
      const tiles = new TileCache(BOUND_TILES * TILE_BYTES)
      const chunkPictures = new ChunkPictureCache(PICTURE_BOUND_BYTES)
      Object.assign(renderer.tiledScene, { tiles, chunkPictures })
      const random = sequence(7)
      let peakBytes = 0
      let peakPictureBytes = 0
      for (let step = 0; step < 1000; step++) {
        renderer.tiledSceneEnabled = step % 250 < 200
        renderer.navigationPhase = random() < 0.3 ? 'pan' : 'idle'
        renderer.panX = -random() * 1200
        renderer.panY = -random() * 1200
        renderer.zoom = 0.05 + random() * 3
        renderer.render(graph, new Set(), undefined, 1 + Math.floor(step / 100), 'scene')
        peakBytes = Math.max(peakBytes, tiles.byteSize())
        const images = tracker.created.get('makeImageSnapshot') ?? []
        const live = images.filter((image) => !image.isDeleted()).length
        expect(live).toBe(tiles.size() + (renderer.retainedBacking.backing ? 1 : 0))
        const pictures = (tracker.created.get('finishRecordingAsPicture') ?? []).filter((picture) => !picture.isDeleted()).length
        expect(pictures).toBe(chunkPictures.size + renderer.subtreePictures.size + (renderer.scenePicture.picture ? 1 : 0))
        expect(chunkPictures.byteSize() <= PICTURE_BOUND_BYTES || chunkPictures.size === 1).toBe(true)
        peakPictureBytes = Math.max(peakPictureBytes, chunkPictures.byteSize())
      }
      expect(peakBytes).toBe(BOUND_TILES * TILE_BYTES)
      expect(peakPictureBytes).toBeGreaterThan(PICTURE_BOUND_BYTES * 0.75)
    } finally {
      renderer.destroy()
      tracker.restore()
    }
    const leaked = [...tracker.created].flatMap(([name, objects]) => objects.filter((object) => !object.isDeleted()).map(() => name))
    expect(leaked).toEqual([])
    expect(tracker.created.get('makeImageSnapshot')!.length).toBeGreaterThan(BOUND_TILES)
  }, 120_000)
})
