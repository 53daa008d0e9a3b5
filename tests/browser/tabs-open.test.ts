import { existsSync, readFileSync } from 'node:fs'
import { fileURLToPath } from 'node:url'
import { afterAll, beforeAll, expect, test } from 'vitest'
import { launchChromium, type Browser } from './chromium'
import { serveTestPage, type TestPage } from './test-page'
import type { TabsHarness } from './tabs-page/main'

// Opens a real .fig file made by Figma into a tab of the application's tabs store in Chromium.

const FIXTURE = fileURLToPath(new URL('../../../shared/fixtures/fig/corners.fig', import.meta.url))
const hasFixture = existsSync(FIXTURE)
if (!hasFixture) console.log(`Skipping the tab opening test: ${FIXTURE} is absent`)

let testPage: TestPage | undefined
let browser: Browser | undefined

beforeAll(async () => {
  if (!hasFixture) return
  testPage = await serveTestPage('tests/browser/tabs-page/index.html')
  browser = await launchChromium()
}, 180_000)

afterAll(async () => {
  await browser?.close()
  await testPage?.close()
})

type OpenReport = Awaited<ReturnType<TabsHarness['openInTab']>>

async function openInPage(bytes: Uint8Array, name: string): Promise<OpenReport[]> {
  const page = await browser!.context.newPage()
  await page.route('**/document.fig', (route) => route.fulfill({ body: Buffer.from(bytes), contentType: 'application/octet-stream' }))
  await page.goto(`${testPage!.baseUrl}/tests/browser/tabs-page/index.html`)
  await page.waitForSelector('body[data-ready="true"]', { state: 'attached' })
  const reports = await page.evaluate(async (fileName) => {
    const w = window as unknown as TabsHarness
    const data = new Uint8Array(await (await fetch('document.fig')).arrayBuffer())
    const first = await w.openInTab(data, fileName)
    const broken = await w.openInTab(data.subarray(0, data.length >> 1), 'bad.fig')
    return [first, broken]
  }, name)
  await page.close()
  return reports
}

test.skipIf(!hasFixture)('a real .fig file opens into the untouched tab; a damaged one fails and leaves no tab behind', async () => {
  const [opened, broken] = await openInPage(new Uint8Array(readFileSync(FIXTURE)), 'corners.fig')
  expect(opened!.error).toBeNull()
  expect(opened!.tabs).toEqual([{ name: 'corners', isActive: true, isPreparing: false }])
  expect(opened!.pages.length).toBeGreaterThan(0)
  expect(opened!.currentPage).toBe(opened!.pages[0])
  expect(opened!.nodesOnPage).toBeGreaterThan(1)
  expect(opened!.canUndo).toBe(false)
  expect(opened!.phases).toEqual(expect.arrayContaining(['reading', 'decoding', 'materializing', 'populating-page', 'preparing-render']))
  expect(broken!.error).toMatch(/invalid zip data/)
  expect(broken!.tabs).toEqual(opened!.tabs)
})
