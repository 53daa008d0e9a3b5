// Reusable tile-sized raster surfaces, so that a frame of tile jobs does not allocate one surface per tile.
import type { CanvasKit, Surface } from 'canvaskit-wasm'
import { TILE_SIZE } from './tile-cache'

const MAX_POOLED = 4

export class TileSurfacePool {
  private readonly free: Surface[] = []

  /** A surface from the pool, or a new one made compatible with `like`; null when none can be made. */
  take(ck: CanvasKit, like: Surface | null): Surface | null {
    const pooled = this.free.pop()
    if (pooled) return pooled
    const info = { width: TILE_SIZE, height: TILE_SIZE, alphaType: ck.AlphaType.Premul, colorType: ck.ColorType.RGBA_8888, colorSpace: ck.ColorSpace.SRGB }
    try {
      return like?.makeSurface(info) ?? ck.MakeSurface(TILE_SIZE, TILE_SIZE)
    } catch {
      return null
    }
  }

  give(surface: Surface): void {
    if (this.free.length < MAX_POOLED) this.free.push(surface)
    else surface.delete()
  }

  destroy(): void {
    for (const surface of this.free) surface.delete()
    this.free.length = 0
  }
}
