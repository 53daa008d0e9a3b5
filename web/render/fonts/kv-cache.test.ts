import { mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterEach, beforeEach, expect, test } from 'vitest'
import {
  cachePathSegments,
  deleteCachePrefix,
  fileCacheBackend,
  readCachedValue,
  readCacheText,
  setCacheBackend,
  writeCachedValue,
  writeCacheText,
} from './kv-cache'
import {
  clearDownloadedFonts,
  downloadedFontCache,
  fontCacheKey,
  summarizeDownloadedFontCache,
} from './downloaded-font-cache'
import { nodeCacheFiles } from './node-cache-files'

let root: string
beforeEach(() => {
  root = mkdtempSync(join(tmpdir(), 'brivel-cache-'))
  setCacheBackend(fileCacheBackend(nodeCacheFiles(join(root, 'cache/v1'))))
})
afterEach(() => rmSync(root, { recursive: true, force: true }))

test.each([
  ['font-cache/v1/manifest', ['font-cache', 'v1', 'manifest']],
  ['recent-file-thumbnails/v2/a b?', ['recent-file-thumbnails', 'v2', 'a%20b%3F']],
  ['../../etc/passwd', ['%2E%2E', '%2E%2E', 'etc', 'passwd']],
  ['a/./b\\..', ['a', '%2E', 'b%5C..']],
])('cache key %s maps to segments inside the cache', (key, segments) => {
  expect(cachePathSegments(key)).toEqual(segments)
})

test.each(['', 'a//b', '/abs', 'trailing/'])('cache key %j is refused', (key) => {
  expect(() => cachePathSegments(key)).toThrow(/Invalid cache key/)
})

test('no key writes outside the cache folder', async () => {
  await writeCacheText('../escape', 'x')
  await writeCacheText('a/../../b', 'y')
  expect(readdirSync(root)).toEqual(['cache'])
  expect(await readCacheText('../escape')).toBe('x')
})

test('cached values carry their age and reject damaged records', async () => {
  await writeCachedValue('models/catalogue', { a: 1 })
  expect(await readCachedValue('models/catalogue')).toEqual({ a: 1 })
  expect(await readCachedValue('models/catalogue', -1)).toBeUndefined()
  for (const text of ['not json', '{"updatedAt":"x","value":1}', '{"updatedAt":1}', 'null']) {
    await writeCacheText('damaged', text)
    expect(await readCachedValue('damaged')).toBeUndefined()
  }
  await deleteCachePrefix('models')
  expect(await readCachedValue('models/catalogue')).toBeUndefined()
})

const font = (n: number) => new Uint8Array(64).fill(n)

test('downloaded fonts round-trip and a damaged file is a miss', async () => {
  expect(await summarizeDownloadedFontCache()).toEqual({ count: 0, byteLength: 0, updatedAt: null })
  await downloadedFontCache.write('Lobster', 'Regular', font(1), 'ba')
  expect(await downloadedFontCache.read('Lobster', 'Regular', 'ab')).toEqual(font(1))
  expect(await downloadedFontCache.read('Lobster', 'Regular', 'abc')).toBeUndefined()

  const file = join(root, 'cache/v1/font-cache/v1/files', `${await fontCacheKey('Lobster', 'Regular', 'ab')}.ttf`)
  writeFileSync(file, font(2))
  expect(await downloadedFontCache.read('Lobster', 'Regular', 'ab')).toBeUndefined()
  writeFileSync(file, font(1).subarray(1))
  expect(await downloadedFontCache.read('Lobster', 'Regular', 'ab')).toBeUndefined()
})

test('concurrent writes all reach the manifest', async () => {
  await Promise.all(['A', 'B', 'C', 'D', 'E'].map((family, i) => downloadedFontCache.write(family, 'Bold', font(i))))
  const summary = await summarizeDownloadedFontCache()
  expect(summary.count).toBe(5)
  expect(summary.byteLength).toBe(5 * 64)
  await clearDownloadedFonts()
  expect((await summarizeDownloadedFontCache()).count).toBe(0)
})
