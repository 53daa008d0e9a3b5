// Test support: the desktop cache layout on the local file system, standing in for the host's file access.
import { mkdir, readFile, rm, writeFile } from 'node:fs/promises'
import { dirname, join } from 'node:path'
import type { CacheFiles } from '../../platform/plugins/cache-files'

export function nodeCacheFiles(root: string): CacheFiles {
  const at = (path: readonly string[]) => join(root, ...path)
  return {
    async read(path) {
      try {
        return new Uint8Array(await readFile(at(path)))
      } catch {
        return undefined
      }
    },
    async write(path, bytes) {
      await mkdir(dirname(at(path)), { recursive: true })
      await writeFile(at(path), bytes)
    },
    removeAll: (path) => rm(at(path), { recursive: true, force: true }),
  }
}
