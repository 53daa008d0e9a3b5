// The desktop's key-value cache folder, cache/v1 in the application's local-data directory, over the
// file-system plugin.
import type { CacheFiles } from '../../render/fonts/kv-cache'
import { mkdir, readFile, remove, writeFile } from './fs'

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
