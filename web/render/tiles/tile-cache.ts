// Rendered tiles by key, least recently used first out once their bytes pass the bound.
import type { Image } from 'canvaskit-wasm'
import { overlaps, type Bounds } from './scene-chunk'

export const TILE_SIZE = 256
export const TILE_CACHE_MAX_BYTES = 128 * 1024 * 1024

export interface TileKey {
  pageId: string
  level: number
  x: number
  y: number
}

export interface TileEntry {
  key: TileKey
  image: Image
  contentGeneration: number
  lastUsed: number
  bytes: number
}

export function tileKeyString(key: TileKey): string {
  return `${key.pageId}:${key.level}:${key.x}:${key.y}`
}

/** The world square a tile covers. */
export function tileBounds(key: TileKey): Bounds {
  const side = TILE_SIZE / key.level
  return { minX: key.x * side, minY: key.y * side, maxX: (key.x + 1) * side, maxY: (key.y + 1) * side }
}

export class TileCache {
  private readonly entries = new Map<string, TileEntry>()
  private bytes = 0
  private clock = 0
  readonly maxBytes: number

  constructor(maxBytes = TILE_CACHE_MAX_BYTES) {
    this.maxBytes = maxBytes
  }

  get(key: TileKey): TileEntry | undefined {
    const id = tileKeyString(key)
    const entry = this.entries.get(id)
    if (!entry) return undefined
    this.entries.delete(id)
    this.entries.set(id, entry)
    entry.lastUsed = ++this.clock
    return entry
  }

  getIfPresent(key: TileKey): TileEntry | undefined {
    return this.entries.get(tileKeyString(key))
  }

  /** Takes ownership of the image. */
  install(key: TileKey, image: Image, contentGeneration: number): void {
    const id = tileKeyString(key)
    this.remove(id)
    const bytes = image.width() * image.height() * 4
    this.entries.set(id, { key, image, contentGeneration, lastUsed: ++this.clock, bytes })
    this.bytes += bytes
    for (const oldest of this.entries.keys()) {
      if (this.bytes <= this.maxBytes) break
      this.remove(oldest)
    }
  }

  /** Marks every entry stale against the given generation. */
  markStale(generation: number): void {
    for (const entry of this.entries.values()) if (entry.contentGeneration >= generation) entry.contentGeneration = generation - 1
  }

  /** Deletes the page's tiles overlapping the bounds and marks the others current; answers how many went. */
  invalidateBounds(pageId: string, bounds: Bounds, generation: number): number {
    let deleted = 0
    for (const [id, entry] of this.entries) {
      if (entry.key.pageId !== pageId) continue
      if (overlaps(tileBounds(entry.key), bounds)) {
        this.remove(id)
        deleted++
      } else entry.contentGeneration = generation
    }
    return deleted
  }

  advanceGeneration(generation: number): void {
    for (const entry of this.entries.values()) entry.contentGeneration = generation
  }

  private remove(id: string): void {
    const entry = this.entries.get(id)
    if (!entry) return
    entry.image.delete()
    this.bytes -= entry.bytes
    this.entries.delete(id)
  }

  clear(): void {
    for (const entry of this.entries.values()) entry.image.delete()
    this.entries.clear()
    this.bytes = 0
  }

  size(): number {
    return this.entries.size
  }

  byteSize(): number {
    return this.bytes
  }
}
