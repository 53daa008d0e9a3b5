// Thumbnails of recent local `.fig` files, cached on the desktop under a key made of the path, the
// size and the modification time, so a file changed by any program gets a new one.
import type { CoverThumbnails } from '../../model/editor/services/cover-thumbnails'
import { isDesktopHost } from '../../platform/host/host'
import { open, stat } from '../../platform/plugins/fs'
import { deleteCachePrefix, readCacheBytes, writeCacheBytes } from '../../render/fonts/kv-cache'
import { renderThumbnailSteps } from '../../render/export/raster-export'
import { runStepsInSlices } from '../../model/editor/pages/run-in-slices'
import type { CanvasRenderer } from '../../render/renderer/canvas-renderer'
import type { CanvasKit } from 'canvaskit-wasm'
import { readFigThumbnail } from '../../files/fig/read-fig-thumbnail'

export const RECENT_THUMBNAIL_PREFIX = 'recent-file-thumbnails/v2'
const THUMBNAIL_SIZE = 512
const FIG_PATH = /\.fig$/i

async function sha256Hex(text: string): Promise<string> {
  const digest = await crypto.subtle.digest('SHA-256', new TextEncoder().encode(text))
  return [...new Uint8Array(digest)].map((byte) => byte.toString(16).padStart(2, '0')).join('')
}

/** The text hashed into the key: path, size and modification time, NUL-separated; the path alone without metadata. */
export async function thumbnailKeyText(path: string): Promise<string> {
  try {
    const info = await stat(path)
    const modified = Number.isFinite(info.mtime) ? Math.trunc(info.mtime) : 0
    return `${path}\0${info.size}\0${modified}`
  } catch (error) {
    console.warn('[Recent files] Could not stat the file for thumbnail caching', error)
    return path
  }
}

export async function recentThumbnailKey(path: string): Promise<string> {
  return `${RECENT_THUMBNAIL_PREFIX}/${await sha256Hex(await thumbnailKeyText(path))}.png`
}

export async function readRecentThumbnail(path: string): Promise<Uint8Array | undefined> {
  if (!isDesktopHost()) return undefined
  return readCacheBytes(await recentThumbnailKey(path))
}

export async function storeRecentThumbnail(path: string, png: Uint8Array): Promise<void> {
  if (!isDesktopHost()) return
  await writeCacheBytes(await recentThumbnailKey(path), png)
}

export function clearRecentThumbnails(): Promise<void> {
  return deleteCachePrefix(RECENT_THUMBNAIL_PREFIX)
}

/** What the Home screen shows for a recent file: the cached Cover render, else the file's own thumbnail. */
export async function loadRecentFileThumbnail(path: string): Promise<Uint8Array | null> {
  if (!isDesktopHost() || !FIG_PATH.test(path)) return null
  const cached = await readRecentThumbnail(path)
  if (cached) return cached
  const file = await open(path)
  try {
    const { size } = await file.stat()
    return await readFigThumbnail({
      size,
      async read(start, end) {
        await file.seek(start, 'start')
        const buffer = new Uint8Array(end - start)
        let filled = 0
        while (filled < buffer.length) {
          const chunk = await file.read(buffer.length - filled)
          if (chunk.length === 0) break
          buffer.set(chunk, filled)
          filled += chunk.length
        }
        return filled === buffer.length ? buffer : buffer.slice(0, filled)
      },
    })
  } finally {
    await file.close()
  }
}

/** The cover-thumbnail service the tabs use for `.fig` files opened by path. */
export const recentCoverThumbnails: CoverThumbnails = {
  has: async (path) => (await readRecentThumbnail(path)) !== undefined,
  render: async (graph, pageId, renderer, canvasKit) =>
    canvasKit ? runStepsInSlices(renderThumbnailSteps(canvasKit as CanvasKit, renderer as unknown as CanvasRenderer, graph, pageId, THUMBNAIL_SIZE, THUMBNAIL_SIZE)) : null,
  store: storeRecentThumbnail,
}
