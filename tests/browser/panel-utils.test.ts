import type { Page } from 'playwright-core'
import { afterAll, beforeAll, expect, test } from 'vitest'
import { launchChromium, type Browser } from './chromium'
import type { PanelUtilsHarness } from './panel-utils-page/main'
import { serveTestPage, type TestPage } from './test-page'

// The sortable page list and the inline rename field in Chromium, over a document with pages 1, 2 and 3.

let testPage: TestPage | undefined
let browser: Browser

beforeAll(async () => {
  testPage = await serveTestPage('tests/browser/panel-utils-page/index.html')
  browser = await launchChromium()
}, 180_000)

afterAll(async () => {
  await browser?.close()
  await testPage?.close()
})

type HarnessWindow = Window & { harness: PanelUtilsHarness }

async function harness(): Promise<{ page: Page; errors: string[] }> {
  const page = await browser.context.newPage()
  const errors: string[] = []
  page.on('pageerror', (error) => errors.push(error.message))
  await page.goto(`${testPage?.baseUrl}/tests/browser/panel-utils-page/index.html`)
  await page.waitForSelector('body[data-ready="true"]', { state: 'attached' })
  return { page, errors }
}

const pageNames = (page: Page) => page.evaluate(() => (window as unknown as HarnessWindow).harness.pageNames())
const commits = (page: Page) => page.evaluate(() => (window as unknown as HarnessWindow).harness.commits.map(([, name]) => name))

test('dragging page 1 below page 3 orders the pages 2, 3, 1', async () => {
  const { page, errors } = await harness()
  const target = (await page.locator('[data-page="3"]').boundingBox())!
  await page.dragAndDrop('[data-page="1"]', '[data-page="3"]', { targetPosition: { x: target.width / 2, y: target.height - 3 } })
  await expect.poll(() => pageNames(page)).toEqual(['2', '3', '1'])
  expect(await page.locator('[data-page]').evaluateAll((rows) => rows.map((row) => row.getAttribute('data-page')))).toEqual(['2', '3', '1'])
  await page.close()
  expect(errors).toEqual([])
})

test('Escape in an inline rename commits nothing, Enter commits once', async () => {
  const { page, errors } = await harness()
  await page.dblclick('[data-page="2"] span')
  await page.keyboard.press('ControlOrMeta+a')
  await page.keyboard.type('Two')
  await page.keyboard.press('Escape')
  await page.waitForSelector('[data-page="2"] span')
  expect(await commits(page)).toEqual([])

  await page.dblclick('[data-page="2"] span')
  await expect.poll(() => page.evaluate(() => document.activeElement?.tagName)).toBe('INPUT')
  await page.keyboard.type('Second')
  await page.keyboard.press('Enter')
  await page.waitForSelector('[data-page="2"] span')
  await page.mouse.click(400, 400)
  expect(await commits(page)).toEqual(['Second'])
  await page.close()
  expect(errors).toEqual([])
})
