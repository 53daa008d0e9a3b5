// The key-value cache `cache/v1`: small values with a timestamp, shared by fonts, thumbnails and the model
// catalogue. On the desktop every key is a file under cache/v1 in the application's local-data directory; in the
// browser it is a local-storage entry (text only).
import type { CacheFiles } from '../../platform/plugins/cache-files'
import { BROWSER_CACHE_PREFIX } from '../../platform/storage/local-storage'

export interface CacheBackend {
  readText(key: string): Promise<string | undefined>
  writeText(key: string, text: string): Promise<void>
  /** Byte values exist on the desktop only; the browser backend answers nothing and drops writes. */
  readBytes(key: string): Promise<Uint8Array | undefined>
  writeBytes(key: string, bytes: Uint8Array): Promise<void>
  deletePrefix(key: string): Promise<void>
}

export class InvalidCacheKeyError extends Error {
  constructor(key: string) {
    super(`Invalid cache key "${key}"`)
    this.name = 'InvalidCacheKeyError'
  }
}

/**
 * The path segments under cache/v1 for a key: each "/"-separated segment URI-component-encoded. Empty segments
 * are refused and "." and ".." are encoded too, so no key can name a path outside the cache folder.
 */
export function cachePathSegments(key: string): string[] {
  return key.split('/').map((segment) => {
    if (segment === '') throw new InvalidCacheKeyError(key)
    const encoded = encodeURIComponent(segment)
    return encoded === '.' || encoded === '..' ? encoded.replace(/\./g, '%2E') : encoded
  })
}

export function browserCacheBackend(storage: Storage): CacheBackend {
  return {
    async readText(key) {
      return storage.getItem(BROWSER_CACHE_PREFIX + key) ?? undefined
    },
    async writeText(key, text) {
      storage.setItem(BROWSER_CACHE_PREFIX + key, text)
    },
    async readBytes() {
      return undefined
    },
    async writeBytes() {},
    async deletePrefix(key) {
      for (let i = storage.length - 1; i >= 0; i--) {
        const name = storage.key(i)
        if (name?.startsWith(BROWSER_CACHE_PREFIX + key)) storage.removeItem(name)
      }
    },
  }
}

export function fileCacheBackend(files: CacheFiles): CacheBackend {
  const decoder = new TextDecoder()
  const encoder = new TextEncoder()
  return {
    async readText(key) {
      const bytes = await files.read(cachePathSegments(key))
      return bytes && decoder.decode(bytes)
    },
    writeText: (key, text) => files.write(cachePathSegments(key), encoder.encode(text)),
    readBytes: (key) => files.read(cachePathSegments(key)),
    writeBytes: (key, bytes) => files.write(cachePathSegments(key), bytes),
    async deletePrefix(key) {
      try {
        await files.removeAll(cachePathSegments(key))
      } catch (error) {
        console.warn(`Cache prefix delete skipped for "${key}":`, error)
      }
    },
  }
}

function memoryStorage(): Storage {
  const entries = new Map<string, string>()
  return {
    get length() {
      return entries.size
    },
    key: (index) => [...entries.keys()][index] ?? null,
    getItem: (key) => entries.get(key) ?? null,
    setItem: (key, value) => void entries.set(key, String(value)),
    removeItem: (key) => void entries.delete(key),
    clear: () => entries.clear(),
  }
}

let backend: CacheBackend = browserCacheBackend(typeof localStorage === 'undefined' ? memoryStorage() : localStorage)

export function setCacheBackend(next: CacheBackend): void {
  backend = next
}

export async function readCacheText(key: string): Promise<string | undefined> {
  try {
    return await backend.readText(key)
  } catch {
    return undefined
  }
}
export const writeCacheText = (key: string, text: string) => backend.writeText(key, text)
export async function readCacheBytes(key: string): Promise<Uint8Array | undefined> {
  try {
    return await backend.readBytes(key)
  } catch {
    return undefined
  }
}
export const writeCacheBytes = (key: string, bytes: Uint8Array) => backend.writeBytes(key, bytes)
export const deleteCachePrefix = (key: string) => backend.deletePrefix(key)

export async function readCachedValue<T = unknown>(key: string, maxAgeMs?: number): Promise<T | undefined> {
  const text = await readCacheText(key)
  if (text === undefined) return undefined
  try {
    const record = JSON.parse(text) as unknown
    if (!record || typeof record !== 'object' || !('value' in record)) return undefined
    const { updatedAt, value } = record as { updatedAt: unknown; value: T }
    if (typeof updatedAt !== 'number' || Number.isNaN(updatedAt)) return undefined
    if (maxAgeMs !== undefined && Date.now() - updatedAt > maxAgeMs) return undefined
    return value
  } catch {
    return undefined
  }
}

export function writeCachedValue(key: string, value: unknown): Promise<void> {
  return writeCacheText(key, JSON.stringify({ updatedAt: Date.now(), value }))
}
