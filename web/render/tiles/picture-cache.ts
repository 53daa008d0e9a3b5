// Recorded pictures by key, each valid for the stamp it was made under, least recently used first out once
// their bytes pass the bound; the newest always stays so that a caller can draw what it just asked for.
import type { Canvas, CanvasKit, SkPicture } from 'canvaskit-wasm'
import type { Bounds } from './scene-chunk'

export const PICTURE_CACHE_MAX_BYTES = 64 * 1024 * 1024

export class PictureCache {
  private readonly entries = new Map<string, { picture: SkPicture; stamp: string; bytes: number }>()
  private bytes = 0
  readonly maxBytes: number

  constructor(maxBytes = PICTURE_CACHE_MAX_BYTES) {
    this.maxBytes = maxBytes
  }

  /** The picture of the key made under the stamp, if there is one. */
  cached(key: string, stamp: string): SkPicture | null {
    const cached = this.entries.get(key)
    if (!cached || cached.stamp !== stamp) return null
    this.entries.delete(key)
    this.entries.set(key, cached)
    return cached.picture
  }

  /** The picture of the key, recorded over the bounds with `draw` when missing or made under another stamp; null without bounds. */
  picture(ck: CanvasKit, key: string, stamp: string, area: () => Bounds | null, draw: (canvas: Canvas, bounds: Bounds) => void): SkPicture | null {
    const cached = this.cached(key, stamp)
    if (cached) return cached
    this.delete(key)
    const bounds = area()
    if (!bounds) return null
    const recorder = new ck.PictureRecorder()
    try {
      draw(recorder.beginRecording(ck.LTRBRect(bounds.minX, bounds.minY, bounds.maxX, bounds.maxY)), bounds)
      const picture = recorder.finishRecordingAsPicture()
      const bytes = picture.approximateBytesUsed()
      this.entries.set(key, { picture, stamp, bytes })
      this.bytes += bytes
      for (const oldest of this.entries.keys()) {
        if (this.bytes <= this.maxBytes || oldest === key) break
        this.delete(oldest)
      }
      return picture
    } finally {
      recorder.delete()
    }
  }

  delete(key: string): void {
    const entry = this.entries.get(key)
    if (!entry) return
    entry.picture.delete()
    this.bytes -= entry.bytes
    this.entries.delete(key)
  }

  get size(): number {
    return this.entries.size
  }

  byteSize(): number {
    return this.bytes
  }

  clear(): void {
    for (const entry of this.entries.values()) entry.picture.delete()
    this.entries.clear()
    this.bytes = 0
  }
}
