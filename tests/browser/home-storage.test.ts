// The home screen's storage workspace in the browser build (Home is shown with `?recent-files`),
// against a local S3-compatible server: a stored document is listed with its thumbnail, the list
// survives the server going away, and an empty start shows the error with "Refresh".
import { afterAll, beforeAll, expect, test } from 'vitest'
import type { Page } from 'playwright-core'
import { startTestS3Server, TEST_ACCESS_KEY, TEST_BUCKET, TEST_SECRET_KEY, type TestS3Server } from '../../web/files/storage/s3-test-server'
import { baseUrl, openApp, useChromium } from './app-page'
import { launchChromium } from './chromium'

const browser = useChromium()
const SHOTS = process.env.BRIVEL_SHOTS_DIR
let server: TestS3Server

beforeAll(async () => {
  server = await startTestS3Server({ corsOrigin: new URL(baseUrl).origin })
})
afterAll(() => server.close())

type Automation = {
  getStore(): {
    graph: { createNode(type: string, parentId: string, fields: object): unknown }
    state: { currentPageId: string; documentName: string }
    setStorageDocumentSource(binding: { providerId: string; documentId: string }, name: string): void
    saveFigFile(): Promise<boolean>
  }
  storage: {
    configure(input: { preferences: Record<string, string>; credentials: Record<string, string> }): Promise<void>
    status(): Promise<{ pendingCount: number }>
  }
}
declare const window: { zavezaDudove: Automation }

async function configure(page: Page, endpoint = server.endpoint): Promise<void> {
  await page.evaluate(
    (settings) => window.zavezaDudove.storage.configure(settings),
    { preferences: { endpoint, bucket: TEST_BUCKET, region: 'us-east-1' }, credentials: { 'access-key-id': TEST_ACCESS_KEY, 'secret-access-key': TEST_SECRET_KEY } },
  )
}

const storageSection = (page: Page) => page.getByTestId('home-storage')

/** Home's "Settings" opens the cloud storage section; the settings typed there connect, and "Open workspace" goes back Home. */
async function configureInSettings(page: Page): Promise<void> {
  await storageSection(page).getByRole('button', { name: 'Settings' }).first().click()
  const panel = page.getByTestId('storage-settings')
  await panel.waitFor()
  expect(await page.getByRole('dialog', { name: 'Settings' }).locator('[aria-current="page"]').textContent()).toContain('Cloud storage')
  expect(await panel.getByRole('button', { name: 'Open workspace' }).isDisabled()).toBe(true)
  for (const [label, value] of [['Endpoint', server.endpoint], ['Bucket', TEST_BUCKET], ['Region', 'us-east-1']]) {
    await panel.getByRole('textbox', { name: label }).fill(value!)
    await panel.getByRole('textbox', { name: label }).press('Tab')
  }
  await panel.getByLabel('Access key ID').fill(TEST_ACCESS_KEY)
  await panel.getByLabel('Secret access key').fill(TEST_SECRET_KEY)
  await panel.getByRole('button', { name: 'Test connection' }).click()
  await page.getByText('Connected. Storage namespace is ready.').waitFor({ timeout: 20_000 })
  expect(await panel.getByLabel('Secret access key').getAttribute('placeholder')).toBe('A value is saved')
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/settings-storage.png` })
  await panel.getByRole('button', { name: 'Open workspace' }).click()
  await expect.poll(() => panel.count()).toBe(0)
}

test('a stored document is listed with its thumbnail and stays listed when the server stops', async () => {
  const saver = await openApp(browser())
  // The saved file's thumbnail is rendered by the canvas renderer.
  await expect.poll(() => saver.locator('[data-test-id="canvas-element"]').getAttribute('data-ready'), { timeout: 30_000 }).toBe('1')
  await configure(saver)
  await saver.evaluate(() => {
    const store = window.zavezaDudove.getStore()
    store.graph.createNode('RECTANGLE', store.state.currentPageId, { name: 'Card', x: 0, y: 0, width: 200, height: 120, fills: [{ type: 'SOLID', color: { r: 0.9, g: 0.2, b: 0.2, a: 1 }, opacity: 1, visible: true }] })
    store.setStorageDocumentSource({ providerId: 's3-compatible', documentId: 'home-doc' }, 'Quarterly poster')
    store.state.documentName = 'Quarterly poster'
    return store.saveFigFile()
  })
  await expect.poll(() => saver.evaluate(async () => (await window.zavezaDudove.storage.status()).pendingCount), { timeout: 20_000 }).toBe(0)
  await saver.close()

  const fresh = await launchChromium()
  try {
    const page = await openApp(fresh, '/?recent-files')
    await configureInSettings(page)
    const card = storageSection(page).getByTestId('home-storage-item').filter({ hasText: 'Quarterly poster' })
    await card.waitFor({ timeout: 20_000 })
    expect(await storageSection(page).getByTestId('home-storage-service').textContent()).toBe(`S3 storage · ${TEST_BUCKET}`)
    await card.getByTestId('home-thumbnail').waitFor({ timeout: 20_000 })
    expect(await card.getByTestId('home-thumbnail').evaluate((image: HTMLImageElement) => image.decode().then(() => image.naturalWidth))).toBeGreaterThan(0)
    if (SHOTS) await page.screenshot({ path: `${SHOTS}/home-storage.png` })

    await server.stop()
    try {
      await storageSection(page).getByRole('button', { name: 'Refresh' }).first().click()
      await expect.poll(() => storageSection(page).getByRole('button', { name: 'Refresh' }).first().isEnabled(), { timeout: 30_000 }).toBe(true)
      expect(await card.count()).toBe(1)
      expect(await storageSection(page).getByTestId('home-storage-error').count()).toBe(0)
    } finally {
      await server.restart()
    }
  } finally {
    await fresh.close()
  }
})

test('an empty start against a server that is down shows the error with "Refresh"', async () => {
  await server.stop()
  const fresh = await launchChromium()
  try {
    const page = await openApp(fresh, '/?recent-files')
    await storageSection(page).getByText('Configure storage before using this workspace.').waitFor()
    await configure(page)
    await storageSection(page).getByRole('button', { name: 'Refresh' }).first().click()
    const error = storageSection(page).getByTestId('home-storage-error')
    await error.waitFor({ timeout: 30_000 })
    expect((await error.textContent())!.length).toBeGreaterThan('Refresh'.length)
    expect(await error.getByRole('button', { name: 'Refresh' }).count()).toBe(1)
    if (SHOTS) await page.screenshot({ path: `${SHOTS}/home-storage-error.png` })
  } finally {
    await fresh.close()
    await server.restart()
  }
})
