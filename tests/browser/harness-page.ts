// A harness page of the browser tests: built and served once per test file, opened fresh per test,
// and checked on closing that nothing in it threw.
import type { Page } from 'playwright-core'
import type { PluginOption } from 'vite'
import { afterAll, beforeAll, expect } from 'vitest'
import { launchChromium, type Browser } from './chromium'
import { serveTestPage, type TestPage } from './test-page'

const pageErrors = new WeakMap<Page, string[]>()

/** `path` is the page's index.html relative to the repository root. */
export function harnessSuite(path: string, plugins: PluginOption[] = []) {
  let testPage: TestPage | undefined
  let browser: Browser | undefined

  beforeAll(async () => {
    testPage = await serveTestPage(path, plugins)
    browser = await launchChromium()
  }, 180_000)

  afterAll(async () => {
    await browser?.close()
    await testPage?.close()
  })

  return {
    /** A new page, once it reports ready. */
    async open(): Promise<Page> {
      if (!browser || !testPage) throw new Error('the harness page is not served')
      const page = await browser.context.newPage()
      // A step that waits on the page fails naming itself before the test's own time runs out.
      page.setDefaultTimeout(40_000)
      const errors: string[] = []
      page.on('pageerror', (error) => errors.push(error.message))
      await page.goto(`${testPage.baseUrl}/${path}`)
      await page.waitForSelector('body[data-ready="true"]', { state: 'attached' })
      pageErrors.set(page, errors)
      return page
    },
  }
}

export async function closeHarness(page: Page): Promise<void> {
  await page.close()
  expect(pageErrors.get(page), 'errors thrown in the page').toEqual([])
}
