// The browser build boots: legacy storage keys move first, the head and the automation handle are
// in place, and the offline worker takes over so that the app reloads without a network.
import { beforeAll, expect, test } from 'vitest'
import type { Page } from 'playwright-core'
import { baseUrl, openApp, useChromium } from './app-page'

const browser = useChromium()
let page: Page

beforeAll(async () => {
  page = await openApp(browser())
})

async function storageAfterReload(before: Record<string, string>): Promise<Record<string, string>> {
  await page.evaluate((entries) => {
    localStorage.clear()
    for (const [key, value] of Object.entries(entries)) localStorage.setItem(key, value)
  }, before)
  await page.reload()
  await expect.poll(() => page.getByTestId('host-kind').getAttribute('data-host-kind')).toBe('browser')
  // Other areas keep keys of their own; only the prefixed ones and those the case wrote count here.
  const counted = (key: string) => key.startsWith('vask-orel:') || key.startsWith('brivel-design:') || key in before
  const entries = await page.evaluate(() => Object.entries(localStorage))
  return Object.fromEntries(entries.filter(([key]) => counted(key)))
}

const marker = 'brivel-design:storage-prefix-migrated'
const storedDefaults = JSON.stringify({
  version: 1,
  recovery: { enabled: true },
  editing: { snapping: { geometry: true, objects: true, pixelGrid: true } },
  rendering: { canvasMode: 'retained' },
})

test('legacy keys move to their new names before the preferences are read', async () => {
  const preferences = JSON.stringify({ version: 1, recovery: { enabled: false } })
  const after = await storageAfterReload({
    'vask-orel:theme': 'light',
    'vask-orel:preferences:v1': preferences,
    'vask-orel:model-settings': '{"design":"acp:brivel-code"}',
    'vo-online-fonts-enabled': 'false',
  })
  expect(after).toEqual({
    'brivel-design:theme': 'light',
    // The preferences were found under their new key, so no defaults were written over them.
    'brivel-design:preferences:v1': preferences,
    'brivel-design:model-settings': '{"design":"acp:brivel-code"}',
    'vo-online-fonts-enabled': 'false',
    [marker]: '1',
  })
  expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe('light')
})

test('an existing new key wins over its legacy key, which is removed', async () => {
  const after = await storageAfterReload({ 'vask-orel:theme': 'light', 'brivel-design:theme': 'dark' })
  expect(after).toEqual({
    'brivel-design:theme': 'dark',
    'brivel-design:preferences:v1': storedDefaults,
    [marker]: '1',
  })
})

test('with the marker set, legacy keys stay where they are', async () => {
  const after = await storageAfterReload({ 'vask-orel:theme': 'light', [marker]: '1' })
  expect(after).toEqual({ 'vask-orel:theme': 'light', 'brivel-design:preferences:v1': storedDefaults, [marker]: '1' })
})

test('the head, the language and the automation handle are in place', async () => {
  expect(await page.title()).toBe('Brivel Design')
  expect(await page.evaluate(() => document.documentElement.lang)).toBe('en')
  // The browser starts on a new document: its tab's store is the one the handle gives.
  const handle = await page.evaluate(() => {
    const automation = (window as unknown as { zavezaDudove?: { getStore(): { state: { documentName: string } }; getTabs(): { name: string }[] } })
      .zavezaDudove
    return { store: automation?.getStore().state.documentName, tabs: automation?.getTabs().map((tab) => tab.name) }
  })
  expect(handle).toEqual({ store: 'Untitled', tabs: ['Untitled'] })
})

test('the offline worker takes control and the app reloads without a network', async () => {
  await expect
    .poll(() => page.evaluate(() => navigator.serviceWorker.controller?.scriptURL ?? null), { timeout: 20_000 })
    .toBe(baseUrl + '/sw.js')
  await browser().context.setOffline(true)
  try {
    await page.reload()
    await expect.poll(() => page.getByTestId('host-kind').getAttribute('data-host-kind')).toBe('browser')
    expect(await page.locator('#boot-splash').count()).toBe(0)
    await page.goto(baseUrl + '/demo')
    await expect.poll(() => page.getByTestId('host-kind').getAttribute('data-host-kind')).toBe('browser')
  } finally {
    await browser().context.setOffline(false)
  }
})
