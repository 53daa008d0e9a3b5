import type { CanvasKit, Image } from 'canvaskit-wasm'
import { beforeAll, describe, expect, test } from 'vitest'
import { initCanvasKit } from '../canvaskit/init-canvaskit'
import { TileCache, type TileKey } from './tile-cache'

let ck: CanvasKit

beforeAll(async () => {
  ck = await initCanvasKit()
})

function tileImage(): Image {
  const surface = ck.MakeSurface(256, 256)!
  const image = surface.makeImageSnapshot()
  surface.delete()
  return image
}

const key = (x: number, y = 0): TileKey => ({ pageId: 'p', level: 1, x, y })
const TILE_BYTES = 256 * 256 * 4

describe('TileCache', () => {
  test('evicts the least recently used tiles past its byte bound and deletes their images', () => {
    const cache = new TileCache(3 * TILE_BYTES)
    const images = [0, 1, 2].map((x) => {
      const image = tileImage()
      cache.install(key(x), image, 1)
      return image
    })
    cache.get(key(0))
    cache.install(key(3), tileImage(), 1)
    expect(cache.byteSize()).toBe(3 * TILE_BYTES)
    expect([0, 1, 2, 3].map((x) => !!cache.getIfPresent(key(x)))).toEqual([true, false, true, true])
    expect(images.map((image) => image.isDeleted())).toEqual([false, true, false])
    cache.clear()
    expect(images.every((image) => image.isDeleted())).toBe(true)
    expect(cache.byteSize()).toBe(0)
  })

  test('a replaced tile frees the old image and keeps one count of bytes', () => {
    const cache = new TileCache()
    const first = tileImage()
    cache.install(key(0), first, 1)
    cache.install(key(0), tileImage(), 2)
    expect(first.isDeleted()).toBe(true)
    expect([cache.size(), cache.byteSize(), cache.getIfPresent(key(0))?.contentGeneration]).toEqual([1, TILE_BYTES, 2])
    cache.clear()
  })

  test('invalidateBounds deletes overlapping tiles of the page and marks the rest current; touching edges do not overlap', () => {
    const cache = new TileCache()
    for (const x of [0, 1, 2]) cache.install(key(x), tileImage(), 1)
    cache.install({ pageId: 'other', level: 1, x: 0, y: 0 }, tileImage(), 1)
    expect(cache.invalidateBounds('p', { minX: 256, minY: 10, maxX: 300, maxY: 20 }, 2)).toBe(1)
    expect(cache.getIfPresent(key(0))?.contentGeneration).toBe(2)
    expect(cache.getIfPresent(key(1))).toBeUndefined()
    expect(cache.getIfPresent({ pageId: 'other', level: 1, x: 0, y: 0 })?.contentGeneration).toBe(1)
    cache.clear()
  })
})
