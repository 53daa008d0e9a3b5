import { unzipSync } from 'fflate'
import type { Page } from 'playwright-core'
import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { parseFigArchive } from '../../web/files/fig/parse-fig-archive'
import { fixture, fixtureNames } from '../../web/files/fig/test-support'
import { launchChromium, type Browser } from './chromium'
import { serveTestPage, type TestPage } from './test-page'
import type { FigWriteHarness } from './fig-write-page/main'

// Real files opened in Chromium through the decode worker and written back by the page's writer.

const files = fixtureNames('fig', '.fig')
let testPage: TestPage | undefined
let browser: Browser
let baseUrl: string

beforeAll(async () => {
  if (files.length === 0) return
  testPage = await serveTestPage('tests/browser/fig-write-page/index.html')
  baseUrl = testPage.baseUrl
  browser = await launchChromium()
}, 180_000)

afterAll(async () => {
  await browser?.close()
  await testPage?.close()
})

async function harness(bytes: Uint8Array): Promise<Page> {
  const page = await browser.context.newPage()
  await page.route('**/input.fig', (route) => route.fulfill({ body: Buffer.from(bytes), contentType: 'application/octet-stream' }))
  await page.goto(`${baseUrl}/tests/browser/fig-write-page/index.html`)
  await page.waitForSelector('body[data-ready="true"]', { state: 'attached' })
  return page
}

describe.skipIf(files.length === 0)('writing in Chromium', () => {
  test.each(files)('%s is written back byte for byte untouched, and through the export worker once renamed', async (name) => {
    const bytes = fixture(`fig/${name}`)
    const page = await harness(bytes)
    const written = await page.evaluate(async () => {
      const w = window as unknown as FigWriteHarness
      const graph = await w.openFigArchive(new Uint8Array(await (await fetch('input.fig')).arrayBuffer()), { populate: 'first-page' })
      const untouched = await w.buildFigFile(graph)
      const first = graph.getChildren(graph.getPages()[0]!.id)[0]!
      graph.updateNode(first.id, { name: 'Renamed in Chromium' })
      const edited = await w.buildFigFile(graph)
      return { untouched: [...untouched], edited: [...edited], id: first.source.id }
    })
    expect(Uint8Array.from(written.untouched)).toEqual(bytes)
    const edited = Uint8Array.from(written.edited)
    const parsed = parseFigArchive(edited)
    const renamed = parsed.nodeChanges.find((change) => `${change.guid?.sessionID}:${change.guid?.localID}` === written.id)
    expect(renamed?.name).toBe('Renamed in Chromium')
    expect(Object.keys(unzipSync(edited)).slice(0, 3)).toEqual(['canvas.fig', 'thumbnail.png', 'meta.json'])
    expect(JSON.parse(new TextDecoder().decode(unzipSync(edited)['meta.json']))).toMatchObject({ version: 1, app: 'Brivel Design' })
    await page.close()
  })
})
