// The desktop's cache of downloaded fonts inside the key-value cache: a manifest of entries and one file per
// entry, checked by length and SHA-256 on every read.
import { deleteCachePrefix, readCacheBytes, readCachedValue, writeCacheBytes, writeCachedValue } from './kv-cache'

export const FONT_CACHE_ROOT = 'font-cache/v1'
const MANIFEST_KEY = `${FONT_CACHE_ROOT}/manifest`
const FILES_KEY = `${FONT_CACHE_ROOT}/files`

export interface DownloadedFontEntry {
  family: string
  style: string
  file: string
  byteLength: number
  sha256: string
  updatedAt: number
}

interface Manifest {
  version: 1
  entries: Record<string, DownloadedFontEntry>
}

export interface DownloadedFontCache {
  read(family: string, style: string, characters?: string): Promise<Uint8Array | undefined>
  write(family: string, style: string, bytes: Uint8Array, characters?: string): Promise<void>
}

export interface DownloadedFontCacheSummary {
  count: number
  byteLength: number
  updatedAt: number | null
}

const hex = (buffer: ArrayBuffer) => [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, '0')).join('')

export async function sha256Hex(data: Uint8Array | string): Promise<string> {
  const bytes = typeof data === 'string' ? new TextEncoder().encode(data) : data
  return hex(await crypto.subtle.digest('SHA-256', bytes as Uint8Array<ArrayBuffer>))
}

export function uniqueSortedCharacters(characters: string): string {
  return [...new Set(characters)].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0)).join('')
}

export function fontCacheKey(family: string, style: string, characters = ''): Promise<string> {
  return sha256Hex(`${family}\0${style}\0${uniqueSortedCharacters(characters)}`)
}

async function readManifest(): Promise<Manifest> {
  const value = await readCachedValue<Partial<Manifest>>(MANIFEST_KEY)
  if (!value || value.version !== 1 || !value.entries || typeof value.entries !== 'object') {
    return { version: 1, entries: {} }
  }
  return { version: 1, entries: { ...value.entries } }
}

// Manifest updates read, change and write one record; running them one after another keeps concurrent downloads
// from dropping each other's entries.
let manifestQueue: Promise<unknown> = Promise.resolve()
function updateManifest(change: (manifest: Manifest) => void): Promise<void> {
  const next = manifestQueue.then(async () => {
    const manifest = await readManifest()
    change(manifest)
    await writeCachedValue(MANIFEST_KEY, manifest)
  })
  manifestQueue = next.catch(() => undefined)
  return next
}

// Files are named by the key alone: a manifest's `file` text is never used as a path.
const fileKey = (key: string) => `${FILES_KEY}/${key}.ttf`

export const downloadedFontCache: DownloadedFontCache = {
  async read(family, style, characters = '') {
    const key = await fontCacheKey(family, style, characters)
    const entry = (await readManifest()).entries[key]
    if (!entry) return undefined
    const bytes = await readCacheBytes(fileKey(key))
    if (!bytes || bytes.byteLength !== entry.byteLength) return undefined
    if ((await sha256Hex(bytes)) !== entry.sha256) return undefined
    return bytes
  },
  async write(family, style, bytes, characters = '') {
    const key = await fontCacheKey(family, style, characters)
    await writeCacheBytes(fileKey(key), bytes)
    const entry: DownloadedFontEntry = {
      family,
      style,
      file: `${key}.ttf`,
      byteLength: bytes.byteLength,
      sha256: await sha256Hex(bytes),
      updatedAt: Date.now(),
    }
    await updateManifest((manifest) => {
      manifest.entries[key] = entry
    })
  },
}

export async function summarizeDownloadedFontCache(): Promise<DownloadedFontCacheSummary> {
  const entries = Object.values((await readManifest()).entries)
  return {
    count: entries.length,
    byteLength: entries.reduce((sum, entry) => sum + (Number(entry.byteLength) || 0), 0),
    updatedAt: entries.length ? Math.max(...entries.map((entry) => Number(entry.updatedAt) || 0)) : null,
  }
}

export async function clearDownloadedFonts(): Promise<void> {
  await manifestQueue
  await deleteCachePrefix(FONT_CACHE_ROOT)
}
