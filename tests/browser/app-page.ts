// Shared set-up of the app's browser tests: one Chromium per test file, pages opened on the built app.
import { afterAll, beforeAll, inject } from 'vitest'
import type { Page } from 'playwright-core'
import { launchChromium, type Browser } from './chromium'

export const baseUrl = inject('baseUrl')

/** Launches Chromium for the tests of this file; the answer gives the running browser. */
export function useChromium(): () => Browser {
  let browser: Browser | undefined
  beforeAll(async () => {
    browser = await launchChromium()
  })
  afterAll(async () => {
    await browser?.close()
  })
  return () => browser!
}

/** Opens `path` of the app in a new page and waits until the app has replaced the boot splash. */
export async function openApp(browser: Browser, path = '/', prepare?: (page: Page) => Promise<unknown>): Promise<Page> {
  const page = await browser.context.newPage()
  await prepare?.(page)
  await page.goto(baseUrl + path)
  await page.getByTestId('host-kind').waitFor()
  return page
}
