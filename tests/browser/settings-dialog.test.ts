// The settings dialog in the browser build: Ctrl+, opens it on the general section, the diagnostics
// panel reads a stored retention of 250 as 500, copies the log as indented JSON and clears it.
import { expect, test } from 'vitest'
import type { Page } from 'playwright-core'
import { openApp, useChromium } from './app-page'

const browser = useChromium()
const SHOTS = process.env.BRIVEL_SHOTS_DIR

const storageFailure = (n: number) => ({
  id: `seeded-${n}`,
  timestamp: Date.UTC(2030, 0, 1, 12, n),
  category: 'storage',
  level: 'error',
  name: n === 2 ? 'mcp.connection.failed' : 'storage.operation.failed',
  attributes: { operation: 'upload', errorName: 'TypeError', errorCode: null, retryable: true },
})

/** Stores events the way the log keeps them, before the app has read the database. */
async function seedDiagnostics(page: Page, events: object[]): Promise<void> {
  await page.evaluate(
    (seeded) =>
      new Promise<void>((resolve, reject) => {
        const request = indexedDB.open('brivel-design-diagnostics', 1)
        request.onupgradeneeded = () => {
          const store = request.result.createObjectStore('events', { keyPath: 'id' })
          store.createIndex('by-timestamp', 'timestamp')
          store.createIndex('by-category', 'category')
        }
        request.onsuccess = () => {
          const transaction = request.result.transaction('events', 'readwrite')
          for (const event of seeded) transaction.objectStore('events').put(event)
          transaction.oncomplete = () => {
            request.result.close()
            resolve()
          }
          transaction.onerror = () => reject(transaction.error)
        }
        request.onerror = () => reject(request.error)
      }),
    events,
  )
}

const dialog = (page: Page) => page.getByRole('dialog', { name: 'Settings' })

test('Ctrl+, opens "Settings" with its seven sections in order and the credentials line', async () => {
  const page = await openApp(browser())
  await page.keyboard.press('Control+Comma')
  await dialog(page).waitFor()
  const nav = dialog(page).getByRole('navigation', { name: 'Settings' })
  expect((await nav.getByRole('button').allTextContents()).map((text) => text.trim())).toEqual(['General', 'AI & agents', 'Usage', 'Diagnostics', 'MCP & automation', 'Media', 'Cloud storage'])
  expect(await nav.locator('[aria-current="page"]').textContent()).toContain('General')
  expect(await dialog(page).getByText('Credentials: encrypted browser storage').count()).toBe(1)
  await dialog(page).getByRole('switch', { name: 'Snap to pixel grid' }).click()
  const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('brivel-design:preferences:v1') ?? '{}'))
  expect(stored.editing.snapping).toEqual({ geometry: true, objects: true, pixelGrid: false })
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/settings-general.png` })
  await dialog(page).getByRole('button', { name: 'Done' }).click()
  await expect.poll(() => dialog(page).count()).toBe(0)
  await page.close()
})

test('diagnostics: a stored retention of 250 shows 500, Copy gives indented JSON and the toast, Clear empties the log', async () => {
  const page = await openApp(browser())
  await browser().context.grantPermissions(['clipboard-read', 'clipboard-write'])
  await seedDiagnostics(page, [1, 2, 3].map(storageFailure))
  await page.evaluate(() => localStorage.setItem('brivel-design:diagnostics-retention', '250'))
  await page.reload()
  await page.getByTestId('host-kind').waitFor()
  await page.keyboard.press('Control+Comma')
  await dialog(page).getByRole('button', { name: 'Diagnostics' }).click()
  const panel = page.getByTestId('diagnostics-panel')
  await panel.waitFor()
  expect(await panel.getByRole('combobox', { name: 'Diagnostics retention' }).textContent()).toContain('500')
  await expect.poll(() => panel.getByTestId('diagnostics-events').locator('li').allTextContents()).toHaveLength(3)
  const rows = await panel.getByTestId('diagnostics-events').locator('li').allTextContents()
  expect(rows.map((row) => row.replace(/\d.*$/, '').trim())).toEqual(['Storage operation failed', 'MCP connection failed', 'Storage operation failed'])
  expect(await panel.getByTestId('diagnostics-stats').textContent()).toBe('3 events · 1 KB')
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/settings-diagnostics.png` })

  await panel.getByRole('button', { name: 'Copy diagnostics' }).click()
  await page.getByText('Diagnostics copied to clipboard.').waitFor()
  const copied = await page.evaluate(() => navigator.clipboard.readText())
  expect(JSON.parse(copied).map((event: { id: string }) => event.id)).toEqual(['seeded-3', 'seeded-2', 'seeded-1'])
  expect(copied.split('\n')[1]).toBe('  {')

  await panel.getByRole('button', { name: 'Clear' }).click()
  const confirm = page.getByRole('alertdialog', { name: 'Clear' })
  expect(await confirm.getByText('This removes locally stored diagnostic events from this device.').count()).toBe(1)
  await confirm.getByRole('button', { name: 'Clear' }).click()
  await expect.poll(() => panel.getByTestId('diagnostics-stats').textContent()).toBe('0 events · 0 KB')
  expect(await panel.getByRole('button', { name: 'Clear' }).isDisabled()).toBe(true)
  await page.getByText('Diagnostics cleared.').waitFor()
  await page.close()
})
