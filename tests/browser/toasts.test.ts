// Toasts in the built app: uncaught errors and rejections become error toasts, identical ones merge
// with a count, and no more than five are shown.
import { beforeEach, expect, test } from 'vitest'
import type { Page } from 'playwright-core'
import { openApp, useChromium } from './app-page'

const browser = useChromium()
let page: Page

beforeEach(async () => {
  await page?.close()
  page = await openApp(browser())
})

const region = () => page.getByRole('region', { name: 'Notifications (F8)' })
const messages = () => region().locator('[data-toast-message]').allTextContents()

function throwLater(...errors: string[]) {
  return page.evaluate((texts) => {
    for (const text of texts)
      setTimeout(() => {
        throw new Error(text)
      })
  }, errors)
}

test('an uncaught error and an unhandled rejection show as error toasts', async () => {
  await throwLater('Could not read Cover.fig')
  await page.evaluate(() => void Promise.reject(''))
  await expect.poll(messages).toEqual(['Could not read Cover.fig', 'An unexpected error occurred'])
  expect(await region().getByRole('alert').count()).toBe(2)
  await expect.poll(() => region().getByRole('button', { name: 'Copy message' }).count()).toBe(2)
})

test('the same error three times shows one toast counted ×3', async () => {
  await throwLater('Disk full', 'Disk full', 'Disk full')
  await expect.poll(() => region().locator('[data-toast-count]').allTextContents()).toEqual(['×3'])
  expect(await messages()).toEqual(['Disk full'])
})

test('seven different errors leave the five newest', async () => {
  await throwLater(...[1, 2, 3, 4, 5, 6, 7].map((index) => `error ${index}`))
  await expect.poll(messages).toEqual(['error 3', 'error 4', 'error 5', 'error 6', 'error 7'])
})

test('the close button removes a toast', async () => {
  await throwLater('first', 'second')
  await expect.poll(messages).toEqual(['first', 'second'])
  await region().getByRole('alert').filter({ hasText: 'first' }).getByRole('button', { name: 'Close' }).click()
  await expect.poll(messages).toEqual(['second'])
})
