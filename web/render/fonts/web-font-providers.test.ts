import { afterAll, afterEach, beforeAll, describe, expect, test, vi } from 'vitest'
import { startFakeCatalogue, type FakeCatalogue } from './fake-font-catalogue'
import { guardWebFontFetch } from './guarded-fetch'
import { WebFontProviders, subsetsForCoverage } from './web-font-providers'
import { catalogueReachable } from './catalogue-fetch'

let catalogue: FakeCatalogue
beforeAll(async () => {
  catalogue = await startFakeCatalogue()
})
afterAll(() => catalogue.close())
afterEach(() => {
  vi.unstubAllGlobals()
  catalogue.requests.length = 0
})

// Any request that escaped the routed client would go to the page's global fetch: make that fail loudly.
function forbidGlobalFetch() {
  const forbidden = vi.fn(() => Promise.reject(new Error('global fetch used')))
  vi.stubGlobal('fetch', forbidden)
  return forbidden
}

function providers(enabled: ('fontsource' | 'google')[] = ['fontsource']) {
  const web = new WebFontProviders()
  web.setEnabled(enabled)
  web.setRemoteFetch(guardWebFontFetch(catalogue.transport))
  return web
}

test('catalogue requests go through our fetch, never the global one, which stays in place', async () => {
  const forbidden = forbidGlobalFetch()
  const before = globalThis.fetch
  const fetched = await providers().fetchFont(['Catalogue Sans'], 'Bold', 'Hi')
  expect(fetched?.provider).toBe('fontsource')
  expect(fetched?.buffers).toHaveLength(1)
  expect(globalThis.fetch).toBe(before)
  expect(forbidden).not.toHaveBeenCalled()
  expect(catalogue.requests).toEqual(['/api/v1/fonts', '/api/v1/fonts/catalogue-sans', '/cdn/fontsource/fonts/catalogue-sans@latest/700-normal.ttf'])
})

test('concurrent requests for one face share a download; an empty result is remembered', async () => {
  forbidGlobalFetch()
  const web = providers()
  const [a, b] = await Promise.all([web.fetchFont(['Catalogue Sans'], 'Regular', ''), web.fetchFont(['Catalogue Sans'], 'Regular', '')])
  expect(a?.buffers[0]).toBe(b?.buffers[0])
  expect(catalogue.fileRequests()).toBe(1)

  expect(await web.fetchFont(['Catalogue Sans'], 'Black', '')).toBeUndefined()
  const asked = catalogue.requests.length
  expect(await web.fetchFont(['Catalogue Sans'], 'Black', '')).toBeUndefined()
  expect(catalogue.requests.length).toBe(asked)
  web.resetFailures('Catalogue Sans', 'Black')
  expect(web.failedFonts.size).toBe(0)
})

test('without enabled providers or a fetch function nothing is requested', async () => {
  forbidGlobalFetch()
  expect(await providers([]).fetchFont(['Catalogue Sans'], 'Regular', '')).toBeUndefined()
  const unconnected = new WebFontProviders()
  unconnected.setEnabled(['fontsource'])
  expect(await unconnected.fetchFont(['Catalogue Sans'], 'Regular', '')).toBeUndefined()
  expect(await unconnected.listFamilies('fontsource')).toEqual([])
  expect(catalogue.requests).toEqual([])
})

test('family lists are sorted, and a failed list stays empty until the fetch function changes', async () => {
  forbidGlobalFetch()
  const web = providers()
  expect(await web.listFamilies('fontsource')).toEqual(['Catalogue Sans', 'Noto Naskh Arabic', 'Noto Sans SC'])
  vi.spyOn(console, 'warn').mockImplementation(() => {})
  vi.spyOn(console, 'error').mockImplementation(() => {})
  web.setRemoteFetch(() => Promise.reject(new Error('offline')))
  vi.useFakeTimers({ toFake: ['setTimeout'] })
  const failing = web.listFamilies('fontsource')
  await vi.runAllTimersAsync()
  expect(await failing).toEqual([])
  vi.useRealTimers()
  web.setRemoteFetch(guardWebFontFetch(catalogue.transport))
  expect(await web.listFamilies('fontsource')).toHaveLength(3)
})

test('without a network the catalogues give up after one logged line and are not asked again until a retry', async () => {
  forbidGlobalFetch()
  const web = providers()
  const warn = vi.spyOn(console, 'warn').mockImplementation(() => {})
  warn.mockClear()
  vi.spyOn(console, 'error').mockImplementation(() => {})
  const offline = vi.fn(() => Promise.reject(new TypeError('Failed to fetch')))
  web.setRemoteFetch(offline)
  vi.useFakeTimers({ toFake: ['setTimeout'] })
  const failing = web.listFamilies('fontsource')
  await vi.runAllTimersAsync()
  expect(await failing).toEqual([])
  vi.useRealTimers()
  const asked = offline.mock.calls.length
  expect(await web.listFamilies('google')).toEqual([])
  expect(await web.fetchFont(['Catalogue Sans'], 'Regular', '')).toBeUndefined()
  expect(offline.mock.calls.length).toBe(asked)
  expect(warn.mock.calls.filter(([text]) => String(text).startsWith('[Fonts]'))).toHaveLength(1)
  expect(catalogueReachable()).toBe(false)
  web.resetFailures()
  expect(catalogueReachable()).toBe(true)
})

test('an aborted download rejects and is not remembered as failed', async () => {
  forbidGlobalFetch()
  const web = providers()
  const controller = new AbortController()
  controller.abort(new Error('stop'))
  await expect(web.fetchFont(['Catalogue Sans'], 'Regular', '', controller.signal)).rejects.toThrow('stop')
  expect(web.failedFonts.size).toBe(0)
})

test.each([
  ['Hello', []],
  ['مرحبا', ['arabic']],
  ['漢字', ['chinese-simplified', 'chinese-traditional', 'japanese']],
  ['かな한', ['korean', 'japanese']],
])('subsets for %s add %j to the base subsets', (coverage, extra) => {
  expect(subsetsForCoverage(coverage).slice(7)).toEqual(extra)
})

describe('guarded fetch', () => {
  const ok = (body: BodyInit | null, headers: Record<string, string> = {}) => vi.fn(async () => new Response(body, { headers }))

  test.each([
    ['https://evil.example/font.ttf', 'Unsupported web font host: evil.example'],
    ['http://fonts.gstatic.com/font.ttf', 'Unsupported web font host: fonts.gstatic.com'],
    ['https://fonts.gstatic.com.evil.example/x', 'Unsupported web font host: fonts.gstatic.com.evil.example'],
  ])('refuses %s', async (url, message) => {
    const transport = ok('x')
    await expect(guardWebFontFetch(transport)(url)).rejects.toThrow(message)
    expect(transport).not.toHaveBeenCalled()
  })

  test('passes the page origin through and caps responses at 8 MiB', async () => {
    const page = ok('local')
    expect(await (await guardWebFontFetch(page, 'http://127.0.0.1:5173')('/Inter-Bold.ttf')).text()).toBe('local')
    expect(page).toHaveBeenCalledWith('/Inter-Bold.ttf', undefined)

    const declared = guardWebFontFetch(ok('x', { 'content-length': String(8 * 1024 * 1024 + 1) }))
    await expect(declared('https://fonts.gstatic.com/a.ttf')).rejects.toThrow('Web font response exceeds the size limit')
    const streamed = guardWebFontFetch(ok(new Uint8Array(8 * 1024 * 1024 + 1)))
    await expect(streamed('https://fonts.gstatic.com/a.ttf')).rejects.toThrow('Web font response exceeds the size limit')
    const fits = await guardWebFontFetch(ok(new Uint8Array(1024)))('https://fonts.gstatic.com/a.ttf')
    expect((await fits.arrayBuffer()).byteLength).toBe(1024)
    expect(fits.url).toBe('https://fonts.gstatic.com/a.ttf')
  })
})
