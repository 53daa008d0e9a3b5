import type { Page } from 'playwright-core'
import { afterAll, beforeAll, expect, test } from 'vitest'
import { buildLargeFigFile } from '../../web/files/fig/large-document'
import { launchChromium, type Browser } from './chromium'
import { serveTestPage, type TestPage } from './test-page'
import type { FigHarness } from './fig-page/main'

// Opens a generated 100,000-node .fig file in Chromium through the decode worker.

const NODE_COUNT = 100_000
let testPage: TestPage | undefined
let browser: Browser
let baseUrl: string
let largeFile: Uint8Array

beforeAll(async () => {
  largeFile = await buildLargeFigFile(NODE_COUNT)
  testPage = await serveTestPage('tests/browser/fig-page/index.html')
  baseUrl = testPage.baseUrl
  browser = await launchChromium()
}, 180_000)

afterAll(async () => {
  await browser?.close()
  await testPage?.close()
})

async function harness(): Promise<Page> {
  const page = await browser.context.newPage()
  await page.route('**/large.fig', (route) => route.fulfill({ body: Buffer.from(largeFile), contentType: 'application/octet-stream' }))
  await page.goto(`${baseUrl}/tests/browser/fig-page/index.html`)
  await page.waitForSelector('body[data-ready="true"]', { state: 'attached' })
  return page
}

interface OpenReport {
  pages: { name: string; instances: number; filled: number }[]
  manifest: string[]
  events: string[]
  nodes: number
  unchangedBytes: number | null
  afterShowing: { instances: number; filled: number }
  builtAgain: boolean
  bytesAfterShowing: number | null
  longestTask: number
  longestWhileShowing: number
}

test('a 100,000-node file opens in a worker; other pages are built only when first shown', { timeout: 240_000 }, async () => {
  const page = await harness()
  const report: OpenReport = await page.evaluate(async () => {
    const w = window as unknown as FigHarness
    let longestTask = 0
    // Counted from the fetch on: the page's own loading is no part of opening.
    const opening = performance.now()
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) if (entry.startTime >= opening) longestTask = Math.max(longestTask, entry.duration)
    }).observe({ type: 'longtask', buffered: true })
    const events: string[] = []
    window.addEventListener(w.FIG_SESSION_EVENT, (event) => events.push((event as CustomEvent).detail.event))
    const manifest: string[] = []
    const bytes = new Uint8Array(await (await fetch('large.fig')).arrayBuffer())
    const graph = await w.openFigArchive(bytes, {
      populate: 'first-page',
      onPages: (pages) => manifest.push(...pages.map((p) => p.name)),
    })
    // Long tasks are reported after they end: give the observer a moment before reading it.
    await new Promise((resolve) => setTimeout(resolve, 200))
    const longestWhileOpening = longestTask
    const instancesOf = (pageId: string) => graph.flattenTree(pageId).map((e) => e.node).filter((n) => n.type === 'INSTANCE')
    const unchanged = await w.getOriginalFigBytes(graph)
    // As drawing the recent-files thumbnail does: the cover page is built at once.
    const cover = w.findCoverPage(graph)!
    w.populateFigPages(graph, [cover.id])
    const pages = graph.getPages().map((p) => {
      const instances = instancesOf(p.id)
      return { name: p.name, instances: instances.length, filled: instances.filter((n) => n.childIds.length > 0).length }
    })
    // Showing a page builds it in slices between the page's other tasks. The cover page was built at
    // once above: its long task is reported before counting starts again.
    await new Promise((resolve) => setTimeout(resolve, 200))
    const shown = graph.getPages()[2]!
    longestTask = 0
    await w.buildFigPagesInSlices(graph, [shown.id])
    await new Promise((resolve) => setTimeout(resolve, 200))
    const longestWhileShowing = longestTask
    const instances = instancesOf(shown.id)
    const builtAgain = w.populateFigPages(graph, [shown.id])
    const after = await w.getOriginalFigBytes(graph)
    w.disposeFigSession(graph)
    await new Promise((resolve) => setTimeout(resolve, 50))
    return {
      pages,
      manifest,
      events,
      nodes: graph.nodes.size,
      unchangedBytes: unchanged?.length ?? null,
      afterShowing: { instances: instances.length, filled: instances.filter((n) => n.childIds.length > 0).length },
      builtAgain,
      bytesAfterShowing: after?.length ?? null,
      longestTask: longestWhileOpening,
      longestWhileShowing,
    }
  })
  console.log(
    `[fig] ${report.nodes} nodes; longest page-thread task while opening ${Math.round(report.longestTask)} ms, ` +
      `while showing a page ${Math.round(report.longestWhileShowing)} ms`,
  )
  expect(report.manifest).toEqual(['Home', 'Cover', 'Screens', 'Archive', 'Components'])
  expect(report.pages.map((p) => p.name)).toEqual(report.manifest)
  const [home, cover, screens, archive] = report.pages
  for (const built of [home!, cover!]) {
    expect(built.instances).toBeGreaterThan(1000)
    expect(built.filled).toBe(built.instances)
  }
  for (const later of [screens!, archive!]) expect(later.filled).toBe(0)
  expect(report.unchangedBytes).toBe(largeFile.length)
  expect(report.afterShowing.filled).toBe(report.afterShowing.instances)
  expect(report.builtAgain).toBe(false)
  expect(report.bytesAfterShowing).toBeNull()
  // Building a page is no change: the opened bytes go stale only when a save finds the structure grown.
  expect(report.events).toEqual(['registered', 'terminated'])
  await page.close()
})

test('a damaged file rejects with the reader’s message from the worker, which the page does not read again', async () => {
  const page = await harness()
  const message = await page.evaluate(async () => {
    const w = window as unknown as FigHarness
    const bytes = new Uint8Array(await (await fetch('large.fig')).arrayBuffer())
    try {
      await w.openFigArchive(bytes.subarray(0, bytes.length >> 1), { populate: 'first-page' })
      return 'opened'
    } catch (error) {
      return (error as Error).message
    }
  })
  expect(message).toBe('The .fig file is damaged: its ZIP archive cannot be read (invalid zip data)')
  await page.close()
})
