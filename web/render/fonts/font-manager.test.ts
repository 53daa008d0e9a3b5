import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import type { TypefaceFontProvider } from 'canvaskit-wasm'
import { afterAll, afterEach, beforeAll, beforeEach, expect, test, vi } from 'vitest'
import { downloadedFontCache, fontCacheKey, sha256Hex } from './downloaded-font-cache'
import { CATALOGUE_FILES, startFakeCatalogue, type FakeCatalogue } from './fake-font-catalogue'
import { FontManager } from './font-manager'
import { guardWebFontFetch } from './guarded-fetch'
import { fileCacheBackend, readCachedValue, setCacheBackend } from './kv-cache'
import { readBundledFontFromDisk } from './node-bundled-fonts'
import { nodeCacheFiles } from './node-cache-files'

let catalogue: FakeCatalogue
let cacheRoot: string
beforeAll(async () => {
  catalogue = await startFakeCatalogue()
})
afterAll(() => catalogue.close())
beforeEach(() => {
  cacheRoot = mkdtempSync(join(tmpdir(), 'brivel-fonts-'))
  setCacheBackend(fileCacheBackend(nodeCacheFiles(cacheRoot)))
  vi.stubGlobal('fetch', vi.fn(() => Promise.reject(new Error('global fetch used'))))
})
afterEach(() => {
  vi.unstubAllGlobals()
  vi.restoreAllMocks()
  catalogue.requests.length = 0
  rmSync(cacheRoot, { recursive: true, force: true })
})

const fileBytes = (path: string) => new Uint8Array(readFileSync(path))
// Whole-file comparisons by digest: element-wise equality of large arrays is slow.
const digest = (bytes: ArrayBuffer | Uint8Array | undefined) => (bytes ? sha256Hex(new Uint8Array(bytes)) : undefined)

function manager(options: { online?: boolean; host?: Record<string, string> } = {}) {
  const fonts = new FontManager()
  fonts.setBundledFontReader(readBundledFontFromDisk)
  fonts.setDownloadedFontCache(downloadedFontCache)
  fonts.setOnlineFontProviders(options.online === false ? [] : ['fontsource'])
  fonts.setWebFontFetch(guardWebFontFetch(catalogue.transport))
  if (options.host) {
    const files = options.host
    fonts.setHostFontLoader(async (family, style) => {
      const file = files[`${family}|${style}`]
      return file ? fileBytes(file).buffer : undefined
    })
  }
  return fonts
}

function fakeProvider() {
  const registered: { family: string; bytes: ArrayBuffer }[] = []
  const provider = { registerFont: (bytes: ArrayBuffer, family: string) => registered.push({ family, bytes }) } as unknown as TypefaceFontProvider
  return { provider, registered }
}

test('Inter Bold is the built-in face when the machine has none, with no request', async () => {
  const fonts = manager({ online: false })
  const bytes = await fonts.loadFont('Inter', 'Bold')
  expect(await digest(bytes)).toBe(await digest(fileBytes('/usr/share/fonts/opentype/inter/Inter-Bold.otf')))
  expect(fonts.loadedFontSource('Inter', 'Bold')).toBe('bundled')
  expect(catalogue.requests).toEqual([])
})

test("the desktop's installed family takes precedence over the built-in one", async () => {
  const fonts = manager({ host: { 'Inter|Bold': CATALOGUE_FILES.dejavuBold } })
  expect(await digest(await fonts.loadFont('Inter', 'Bold'))).toBe(await digest(fileBytes(CATALOGUE_FILES.dejavuBold)))
  expect(fonts.loadedFontSource('Inter', 'Bold')).toBe('local')
})

test('a style without a built-in resource falls through to the catalogues', async () => {
  vi.spyOn(console, 'warn').mockImplementation(() => {})
  const fonts = manager()
  expect(await fonts.loadFont('Inter', 'Thin')).toBeUndefined()
  expect(catalogue.requests).toContain('/api/v1/fonts')
})

test('a family is downloaded once, cached with its digest, and a damaged cache file is fetched again', async () => {
  const first = manager()
  await first.loadFont('Catalogue Sans', 'Bold', 'Hello')
  expect(first.loadedFontSource('Catalogue Sans', 'Bold')).toBe('fontsource')
  expect(catalogue.fileRequests()).toBe(1)

  const key = await fontCacheKey('Catalogue Sans', 'Bold', 'Hello')
  const manifest = await readCachedValue<{ entries: Record<string, { sha256: string; byteLength: number }> }>('font-cache/v1/manifest')
  expect(manifest?.entries[key]?.sha256).toBe(await sha256Hex(fileBytes(CATALOGUE_FILES.dejavuBold)))

  const second = manager()
  await second.loadFont('Catalogue Sans', 'Bold', 'Hello')
  expect(second.loadedFontSource('Catalogue Sans', 'Bold')).toBe('cache')
  expect(catalogue.fileRequests()).toBe(1)

  const file = join(cacheRoot, 'font-cache/v1/files', `${key}.ttf`)
  const damaged = readFileSync(file)
  damaged[100] = damaged[100]! ^ 0xff
  writeFileSync(file, damaged)
  const third = manager()
  await third.loadFont('Catalogue Sans', 'Bold', 'Hello')
  expect(third.loadedFontSource('Catalogue Sans', 'Bold')).toBe('fontsource')
  expect(catalogue.fileRequests()).toBe(2)
  expect(await digest(fileBytes(file))).toBe(await digest(fileBytes(CATALOGUE_FILES.dejavuBold)))
})

test('new characters outside a downloaded face trigger one download for the union', async () => {
  const fonts = manager()
  await fonts.loadFont('Catalogue Sans', 'Regular', 'ab')
  expect(fonts.remoteStyleNeedsCoverage('Catalogue Sans', 'Regular', 'ba')).toBe(false)
  await fonts.loadFont('Catalogue Sans', 'Regular', 'bc')
  expect([...fonts.coverageOf('Catalogue Sans', 'Regular')!].sort()).toEqual(['a', 'b', 'c'])
  expect(catalogue.fileRequests()).toBe(2)
})

test('with online fonts disabled no remote load is attempted', async () => {
  const fonts = manager({ online: false })
  expect(await fonts.loadRemoteFont('Catalogue Sans', 'Regular', 'x')).toBeUndefined()
  expect(catalogue.requests).toEqual([])
})

test('new bytes for a loaded face keep the older ones as supplemental data, both registered once per provider', () => {
  const fonts = manager({ online: false })
  const { provider, registered } = fakeProvider()
  const older = new Uint8Array([0, 1, 0, 0, 1]).buffer
  const newer = new Uint8Array([0, 1, 0, 0, 2]).buffer
  fonts.markLoaded('Face', 'Regular', older)
  fonts.attachProvider({} as never, provider)
  const generation = fonts.generation
  fonts.markLoaded('Face', 'Regular', newer, 'local')
  fonts.markLoaded('Face', 'Regular', newer, 'local')
  expect(fonts.loadedData('Face', 'Regular')).toBe(newer)
  expect(fonts.registry.supplementalData('Face', 'Regular')).toEqual([older])
  expect(registered.map((entry) => entry.bytes)).toEqual([older, newer])
  expect(fonts.generation).toBe(generation + 1)
  expect(fonts.registerFontInProvider(provider, 'Face', new ArrayBuffer(3))).toBe(false)
})

test('a built-in variable font is refused', async () => {
  const fonts = manager({ online: false })
  const variable = new Uint8Array(28)
  new DataView(variable.buffer).setUint16(4, 1)
  variable.set([0x66, 0x76, 0x61, 0x72], 12)
  fonts.setBundledFontReader(async () => variable.buffer)
  expect(await fonts.fetchBundledFont('Inter', 'Regular')).toBeUndefined()
})

test('the Arabic fallback finds the built-in Noto Naskh Arabic without going online', async () => {
  const fonts = manager({ online: false })
  expect(await fonts.ensureArabicFallback()).toEqual(['Noto Naskh Arabic'])
  expect(fonts.loadedFontSource('Noto Naskh Arabic')).toBe('fallback')
})
