// The desktop's key-value cache folder, cache/v1 in the application's local-data directory, over the
// file-system plugin.
import { mkdir, readFile, remove, writeFile } from './fs'

/** Whole-file access below the cache root; paths are relative segment lists made by `cachePathSegments`. */
export interface CacheFiles {
  read(path: readonly string[]): Promise<Uint8Array | undefined>
  /** Writes the whole file, creating parent folders. */
  write(path: readonly string[], bytes: Uint8Array): Promise<void>
  removeAll(path: readonly string[]): Promise<void>
}

const IN_APP_DATA = { baseDir: 'AppLocalData' } as const
const pathOf = (segments: readonly string[]) => ['cache', 'v1', ...segments].join('/')

export const appCacheFiles: CacheFiles = {
  async read(segments) {
    try {
      return await readFile(pathOf(segments), IN_APP_DATA)
    } catch {
      // A missing or unreadable entry is a cache miss: the value is fetched or made again.
      return undefined
    }
  },
  async write(segments, bytes) {
    await mkdir(pathOf(segments.slice(0, -1)), { ...IN_APP_DATA, recursive: true })
    await writeFile(pathOf(segments), bytes, IN_APP_DATA)
  },
  removeAll: (segments) => remove(pathOf(segments), { ...IN_APP_DATA, recursive: true }),
}
