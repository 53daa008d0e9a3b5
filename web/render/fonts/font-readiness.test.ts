import { mkdtempSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import type { CanvasKit, TypefaceFontProvider } from 'canvaskit-wasm'
import { afterAll, beforeAll, expect, test, vi } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { loadCanvasKit } from '../canvaskit/load-canvaskit'
import { downloadedFontCache } from './downloaded-font-cache'
import { startFakeCatalogue, type FakeCatalogue } from './fake-font-catalogue'
import { scriptsNeedingFallback } from './fallback-needs'
import { FontManager } from './font-manager'
import { fontReport, prepareFontsForNodes } from './font-report'
import { nodeFontReadiness, type FontReadiness } from './font-readiness'
import { FontResolver, managerLoader } from './font-resolver'
import { guardWebFontFetch } from './guarded-fetch'
import { fileCacheBackend, setCacheBackend } from './kv-cache'
import { findMissingGlyphs } from './missing-glyphs'
import { shapeParagraph } from '../text/paragraph'
import { shapedPieces } from '../text/shaped-text'
import { readBundledFontFromDisk } from './node-bundled-fonts'
import { nodeCacheFiles } from './node-cache-files'
import { collectFontKeys, collectTextScan, nodeFontFaces } from './text-scan'

let catalogue: FakeCatalogue
let ck: CanvasKit
let cacheRoot: string
beforeAll(async () => {
  catalogue = await startFakeCatalogue()
  ck = await loadCanvasKit()
  cacheRoot = mkdtempSync(join(tmpdir(), 'brivel-readiness-'))
  setCacheBackend(fileCacheBackend(nodeCacheFiles(cacheRoot)))
})
afterAll(async () => {
  await catalogue.close()
  rmSync(cacheRoot, { recursive: true, force: true })
})

function setup() {
  const manager = new FontManager()
  manager.setBundledFontReader(readBundledFontFromDisk)
  manager.setDownloadedFontCache(downloadedFontCache)
  manager.setOnlineFontProviders(['fontsource'])
  manager.setWebFontFetch(guardWebFontFetch(catalogue.transport))
  const provider: TypefaceFontProvider = ck.TypefaceFontProvider.Make()
  manager.attachProvider(ck, provider)
  const resolver = new FontResolver(managerLoader(manager))
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!
  const text = (overrides: Partial<SceneNode>) => graph.createNode('TEXT', page.id, { width: 400, ...overrides })
  return { manager, provider, resolver, graph, page, text }
}

async function settle(read: () => FontReadiness): Promise<FontReadiness> {
  let readiness = read()
  for (let round = 0; readiness === 'pending' && round < 200; round++) {
    await new Promise((resolve) => setTimeout(resolve, 5))
    readiness = read()
  }
  return readiness
}

test('a node mixing Latin, Arabic and CJK gets its fallback families and then no missing glyphs', async () => {
  const { manager, provider, resolver, graph, page, text } = setup()
  const node = text({ text: 'Hello مرحبا 你好', fontFamily: 'Inter', fontWeight: 700 })
  const scan = collectTextScan(graph, [page.id])
  expect(scan.scripts.sort()).toEqual(['arabic', 'cjk-sc'])

  const renderer = { canvasKit: ck, fontProvider: provider, fontsLoaded: true }
  expect(await settle(() => nodeFontReadiness(renderer, node, { manager, resolver }))).toBe('ready')
  expect(manager.loadedFontSource('Inter', 'Bold')).toBe('bundled')
  expect(manager.getArabicFallbackFamilies()).toEqual(['Noto Naskh Arabic'])
  expect(manager.getCJKFallbackFamilies()).toEqual(['Noto Sans SC'])
  expect(findMissingGlyphs(ck, provider, node, { fallbacks: manager.fallbackFamilyList(), generation: manager.generation })).toEqual([])
})

test('characters known to have glyphs are not shaped again, and never hide a missing one', async () => {
  const { manager, provider, text } = setup()
  await manager.loadFont('Inter', 'Regular')
  const fonts = () => ({ fallbacks: manager.fallbackFamilyList(), generation: manager.generation })
  const missing = (node: SceneNode) => findMissingGlyphs(ck, provider, node, fonts()).map((entry) => entry.character)
  const shaping = vi.spyOn(ck.ParagraphBuilder, 'MakeFromFontCollection')
  expect(missing(text({ text: 'Hello', fontFamily: 'Inter' }))).toEqual([])
  expect(missing(text({ text: 'hello', fontFamily: 'Inter' }))).toEqual([])
  expect(shaping).toHaveBeenCalledTimes(2)
  expect(missing(text({ text: 'Hole', fontFamily: 'Inter' }))).toEqual([])
  expect(shaping).toHaveBeenCalledTimes(2)
  expect(missing(text({ text: 'Hello 你好', fontFamily: 'Inter' }))).toEqual(['你', '好'])
  expect(missing(text({ text: '你', fontFamily: 'Inter' }))).toEqual(['你'])
  // A newly registered font may cover more, or differ for a face: what was known is asked again.
  await manager.loadFont('Inter', 'Bold')
  expect(missing(text({ text: 'Hole', fontFamily: 'Inter' }))).toEqual([])
  expect(shaping).toHaveBeenCalledTimes(5)
  shaping.mockRestore()
})

test('a face registered after a paragraph was shaped is found by the next one', async () => {
  const { manager, provider, text } = setup()
  const node = text({ text: 'Hello', fontFamily: 'Inter' })
  const width = () => {
    const paragraph = shapeParagraph(ck, provider, node, shapedPieces(node), { color: { r: 0, g: 0, b: 0, a: 1 }, halfLeading: false, fallbacks: { arabic: [], cjk: [] } })
    const shaped = paragraph.getMaxIntrinsicWidth()
    paragraph.delete()
    return shaped
  }
  expect(width()).toBe(0)
  await manager.loadFont('Inter', 'Regular')
  expect(width()).toBeGreaterThan(20)
})

test('glyph coverage decides the fallback scripts in the browser; the desktop counts every script', async () => {
  const { manager, graph, page, text } = setup()
  text({ text: 'Hi 你好', fontFamily: 'Inter' })
  text({ text: 'مرحبا', fontFamily: 'Noto Naskh Arabic' })
  const scan = collectTextScan(graph, [page.id])
  expect(scriptsNeedingFallback(scan, {}, manager)).toEqual([])
  await manager.loadFont('Inter', 'Regular')
  await manager.loadFont('Noto Naskh Arabic', 'Regular')
  expect(scriptsNeedingFallback(scan, {}, manager)).toEqual(['cjk-sc'])
  expect(scriptsNeedingFallback(scan, { treatUnknownCoverageAsMissing: true }, manager).sort()).toEqual(['arabic', 'cjk-sc'])
})

test('faces of a node and its style runs, and the font report of a selection', async () => {
  vi.spyOn(console, 'warn').mockImplementation(() => {})
  const { manager, graph, page, text } = setup()
  const node = text({
    name: 'Title',
    text: 'Plain bold',
    fontFamily: '',
    fontWeight: 0,
    styleRuns: [
      { start: 6, length: 4, style: { fontWeight: 700 } },
      { start: 0, length: 5, style: { fontFamily: 'Nowhere Sans', italic: true } },
    ],
  })
  expect(nodeFontFaces(node)).toEqual([
    { family: 'Inter', style: 'Regular' },
    { family: 'Inter', style: 'Bold' },
    { family: 'Nowhere Sans', style: 'Regular Italic' },
  ])
  expect(collectFontKeys(graph, [page.id])).toHaveLength(3)
  expect(fontReport(graph, [page.id], manager).faces.map((face) => face.status)).toEqual(['unresolved', 'unresolved', 'unresolved'])

  const report = await prepareFontsForNodes(graph, [page.id], manager)
  expect(report.faithful).toBe(false)
  expect(report.faces.map(({ family, style, status, source, substituteFamily }) => [family, style, status, source, substituteFamily])).toEqual([
    ['Inter', 'Bold', 'available', 'bundled', null],
    ['Inter', 'Regular', 'available', 'bundled', null],
    ['Nowhere Sans', 'Regular Italic', 'substituted', null, 'Inter'],
  ])
  expect(report.issues[0]?.nodeNames).toEqual(['Title'])
})

test('the font report lists each text once per face, in the page order, whatever roots overlap', () => {
  const { manager, graph, page, text } = setup()
  const frame = graph.createNode('FRAME', page.id, { name: 'Card' })
  const inFrame = graph.createNode('TEXT', frame.id, { name: 'In frame', text: 'abc', fontWeight: 700 })
  const plain = text({ name: 'Plain', text: 'abc' })
  // A run in the node's own face names no other face.
  const mixed = text({ name: 'Mixed', text: 'abcdef', styleRuns: [{ start: 0, length: 3, style: { fontWeight: 400 } }, { start: 3, length: 3, style: { fontWeight: 700 } }] })
  const listed = (rootIds: string[]) => fontReport(graph, rootIds, manager).faces.map((face) => [face.style, face.nodeIds])
  const expected = [
    ['Bold', [inFrame.id, mixed.id]],
    ['Regular', [plain.id, mixed.id]],
  ]
  for (const roots of [[page.id], [frame.id, page.id], [page.id, frame.id]]) expect(listed(roots)).toEqual(expected)
})
