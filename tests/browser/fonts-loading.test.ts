// Fonts in Chromium: the built-in face without any outside request, and downloads from a local fake catalogue that
// stands in for the online catalogues (the page's requests to their hosts are answered from 127.0.0.1).
import { createHash } from 'node:crypto'
import { readFileSync } from 'node:fs'
import type { Page } from 'playwright-core'
import { afterAll, beforeAll, expect, test } from 'vitest'
import { CATALOGUE_FILES, startFakeCatalogue, type FakeCatalogue } from '../../web/render/fonts/fake-font-catalogue'
import { launchChromium, type Browser } from './chromium'
import { startDevServer } from './fonts-dev-server'

interface FontModules {
  api: typeof import('../../web/render/fonts/fonts-api')
  manager: typeof import('../../web/render/fonts/font-manager')
  cache: typeof import('../../web/render/fonts/downloaded-font-cache')
  readiness: typeof import('../../web/render/fonts/font-readiness')
  missing: typeof import('../../web/render/fonts/missing-glyphs')
  canvasKit: typeof import('../../web/render/canvaskit/load-canvaskit')
  graph: typeof import('../../web/model/graph/tree/scene-graph')
}

let browser: Browser
let server: Awaited<ReturnType<typeof startDevServer>>
let catalogue: FakeCatalogue

beforeAll(async () => {
  ;[browser, server, catalogue] = await Promise.all([launchChromium(), startDevServer(), startFakeCatalogue()])
})
afterAll(async () => {
  await Promise.all([browser?.close(), server?.close(), catalogue?.close()])
})

async function openPage(setup: () => void): Promise<{ page: Page; outside: string[] }> {
  const page = await browser.context.newPage()
  const outside: string[] = []
  page.on('request', (request) => {
    if (!request.url().startsWith(server.origin) && !request.url().startsWith('data:')) outside.push(request.url())
  })
  // Requests to the catalogue hosts are answered by the fake catalogue; anything else outside is refused.
  await page.route(/^https?:\/\//, async (route) => {
    const url = route.request().url()
    // A blank page on the dev server's origin: the test imports the font modules into it, not the application.
    if (url === `${server.origin}/fonts-test.html`) return route.fulfill({ contentType: 'text/html', body: '<!doctype html><title>fonts</title>' })
    if (url.startsWith(server.origin)) return route.continue()
    try {
      const response = await catalogue.transport(url)
      await route.fulfill({
        status: response.status,
        headers: { 'content-type': response.headers.get('content-type') ?? 'application/octet-stream', 'access-control-allow-origin': '*' },
        body: Buffer.from(await response.arrayBuffer()),
      })
    } catch {
      await route.abort()
    }
  })
  await page.addInitScript(setup)
  await page.goto(`${server.origin}/fonts-test.html`)
  // As text: the test runner would rewrite a dynamic import written in a function.
  await page.evaluate(`(async () => {
    window.fonts = {
      api: await import('/render/fonts/fonts-api.ts'),
      manager: await import('/render/fonts/font-manager.ts'),
      cache: await import('/render/fonts/downloaded-font-cache.ts'),
      readiness: await import('/render/fonts/font-readiness.ts'),
      missing: await import('/render/fonts/missing-glyphs.ts'),
      canvasKit: await import('/render/canvaskit/load-canvaskit.ts'),
      graph: await import('/model/graph/tree/scene-graph.ts'),
    }
  })()`)
  return { page, outside }
}

test('Inter Bold resolves to the built-in face with online fonts off, and no request leaves the page', async () => {
  const { page, outside } = await openPage(() => localStorage.setItem('vo-online-fonts-enabled', 'false'))
  const result = await page.evaluate(async () => {
    const { api, manager } = (window as unknown as { fonts: FontModules }).fonts
    const { fontManager } = manager
    const bytes = await api.ensureFontLoaded('Inter', 'Bold')
    await document.fonts.ready
    return {
      source: fontManager.loadedFontSource('Inter', 'Bold'),
      byteLength: bytes?.byteLength,
      providers: fontManager.enabledOnlineFontProviders(),
      remote: await fontManager.loadRemoteFont('Catalogue Sans', 'Regular', 'x'),
    }
  })
  expect(result).toEqual({ source: 'bundled', byteLength: readFileSync('/usr/share/fonts/opentype/inter/Inter-Bold.otf').byteLength, providers: [], remote: undefined })
  expect(outside).toEqual([])
  await page.close()
})

test('on the desktop path a family is downloaded once, cached with a matching digest, and a damaged file is fetched again', async () => {
  catalogue.requests.length = 0
  const { page, outside } = await openPage(() => {
    // The browser profile is shared: undo the first test's setting. A stand-in for the desktop host: no fonts.
    localStorage.removeItem('vo-online-fonts-enabled')
    localStorage.setItem('vo-font-providers', JSON.stringify({ fontsource: true }))
    Object.assign(window, {
      __BRIVEL_HOST__: {
        async invoke(command: string) {
          if (command === 'list_system_fonts') return []
          if (command === 'load_system_font') throw 'Font family not found: no font found'
          throw `Command ${command} not found`
        },
        listen: () => () => {},
      },
    })
  })
  const result = await page.evaluate(async () => {
    const { api, manager, cache } = (window as unknown as { fonts: FontModules }).fonts
    const { FontManager, fontManager } = manager
    const files = new Map<string, Uint8Array>()
    const transport = (input: string, init?: RequestInit) => fetch(input, init)
    api.installFontHooks()
    api.connectDesktopFontServices({
      cacheFiles: {
        read: async (path: string[]) => files.get(path.join('/')),
        write: async (path: string[], bytes: Uint8Array) => void files.set(path.join('/'), bytes.slice()),
        removeAll: async (path: string[]) => [...files.keys()].filter((k) => k.startsWith(path.join('/'))).forEach((k) => files.delete(k)),
      },
      webFontTransport: transport,
    })
    const sources: string[] = []
    await fontManager.loadFont('Catalogue Sans', 'Bold', 'Hello')
    sources.push(String(fontManager.loadedFontSource('Catalogue Sans', 'Bold')))
    const fresh = () => {
      const manager = new FontManager()
      manager.setDownloadedFontCache(cache.downloadedFontCache)
      manager.setOnlineFontProviders(['fontsource'])
      manager.setWebFontFetch(fontManager.webFonts['remoteFetch'])
      return manager
    }
    const second = fresh()
    await second.loadFont('Catalogue Sans', 'Bold', 'Hello')
    sources.push(String(second.loadedFontSource('Catalogue Sans', 'Bold')))

    const key = await cache.fontCacheKey('Catalogue Sans', 'Bold', 'Hello')
    const filePath = `font-cache/v1/files/${key}.ttf`
    const manifest = JSON.parse(new TextDecoder().decode(files.get('font-cache/v1/manifest')))
    const cachedDigest = await cache.sha256Hex(files.get(filePath)!)
    const file = files.get(filePath)!
    file[200] = file[200]! ^ 0xff
    const third = fresh()
    await third.loadFont('Catalogue Sans', 'Bold', 'Hello')
    sources.push(String(third.loadedFontSource('Catalogue Sans', 'Bold')))
    return { sources, manifestDigest: manifest.value.entries[key].sha256, cachedDigest, summary: await api.downloadedFontCacheSummary() }
  })
  const expected = createHash('sha256').update(readFileSync(CATALOGUE_FILES.dejavuBold)).digest('hex')
  expect(result.sources).toEqual(['fontsource', 'cache', 'fontsource'])
  expect(result.manifestDigest).toBe(expected)
  expect(result.cachedDigest).toBe(expected)
  expect(result.summary.count).toBe(1)
  expect(catalogue.fileRequests()).toBe(2)
  expect(outside.every((url) => /^https:\/\/(api\.fontsource\.org|cdn\.jsdelivr\.net)\//.test(url))).toBe(true)
  await page.close()
})

test('a node mixing Latin, Arabic and CJK reports its fallback families and, once loaded, no missing glyphs', async () => {
  const { page } = await openPage(() => {
    localStorage.removeItem('vo-online-fonts-enabled')
    localStorage.setItem('vo-font-providers', JSON.stringify({ fontsource: true }))
  })
  const result = await page.evaluate(async () => {
    const { api, manager, readiness, missing, canvasKit, graph } = (window as unknown as { fonts: FontModules }).fonts
    const { fontManager } = manager
    api.installFontHooks()
    const ck = await canvasKit.loadCanvasKit()
    const provider = ck.TypefaceFontProvider.Make()
    fontManager.attachProvider(ck, provider)
    const scene = new graph.SceneGraph()
    const node = scene.createNode('TEXT', scene.getPages()[0]!.id, { text: 'Hello مرحبا 你好', fontWeight: 700, width: 400 })
    const renderer = { canvasKit: ck, fontProvider: provider, fontsLoaded: true }
    let state = readiness.nodeFontReadiness(renderer, node)
    for (let round = 0; state === 'pending' && round < 400; round++) {
      await new Promise((resolve) => setTimeout(resolve, 10))
      state = readiness.nodeFontReadiness(renderer, node)
    }
    return {
      state,
      arabic: fontManager.getArabicFallbackFamilies(),
      cjk: fontManager.getCJKFallbackFamilies(),
      missing: missing.findMissingGlyphs(ck, provider, node, { fallbacks: fontManager.fallbackFamilyList(), generation: fontManager.generation }).length,
    }
  })
  expect(result).toEqual({ state: 'ready', arabic: ['Noto Naskh Arabic'], cjk: ['Noto Sans SC'], missing: 0 })
  await page.close()
})
