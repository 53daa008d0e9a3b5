// Documents in an S3-compatible bucket from the browser build: saved through the outbox, listed,
// opened again in a fresh profile, and an edit made offline uploaded once the network is back.
// There is no storage settings panel yet, so the page is driven through `window.zavezaDudove`.
import { afterAll, beforeAll, expect, test } from 'vitest'
import type { Page } from 'playwright-core'
import { startTestS3Server, TEST_ACCESS_KEY, TEST_BUCKET, TEST_SECRET_KEY, type TestS3Server } from '../../web/files/storage/s3-test-server'
import { baseUrl, openApp, useChromium } from './app-page'
import { launchChromium } from './chromium'

const browser = useChromium()
let server: TestS3Server

beforeAll(async () => {
  server = await startTestS3Server({ corsOrigin: new URL(baseUrl).origin })
})
afterAll(() => server.close())

interface Listed {
  id: string
  name: string
  updatedAt: string
  metadataAuthoritative: boolean
}

interface PageNode {
  type: string
  name: string
}

interface PageStore {
  graph: { createNode(type: string, parentId: string, fields: object): PageNode; getAllNodes(): Iterable<PageNode> }
  state: { currentPageId: string; documentName: string }
  getStorageBinding(): unknown
  setStorageDocumentSource(binding: { providerId: string; documentId: string }, name: string): void
  saveFigFile(): Promise<boolean>
}

type Automation = {
  getStore(): PageStore
  storage: {
    configure(input: { preferences: Record<string, string>; credentials: Record<string, string> }): Promise<void>
    listDocuments(): Promise<Listed[]>
    openDocument(document: Listed): Promise<void>
    status(): Promise<{ text: string | null; pendingCount: number }>
  }
}
declare const window: { zavezaDudove: Automation }

async function configure(page: Page): Promise<void> {
  await page.evaluate(
    (settings) => window.zavezaDudove.storage.configure(settings),
    { preferences: { endpoint: server.endpoint, bucket: TEST_BUCKET, region: 'us-east-1' }, credentials: { 'access-key-id': TEST_ACCESS_KEY, 'secret-access-key': TEST_SECRET_KEY } },
  )
}

const pending = (page: Page) => page.evaluate(async () => (await window.zavezaDudove.storage.status()).pendingCount)
const figUploads = () => server.requests.filter((request) => request.method === 'PUT' && request.path.endsWith('/canvases/e2e-doc.fig')).length

/** Adds a rectangle with the name and saves; the document is bound to the bucket canvas `e2e-doc`. */
async function addAndSave(page: Page, name: string): Promise<void> {
  await page.evaluate((rectName) => {
    const store = window.zavezaDudove.getStore()
    store.graph.createNode('RECTANGLE', store.state.currentPageId, { name: rectName, width: 40, height: 40 })
    if (!store.getStorageBinding()) {
      store.setStorageDocumentSource({ providerId: 's3-compatible', documentId: 'e2e-doc' }, 'Bucket doc')
      store.state.documentName = 'Bucket doc'
    }
    return store.saveFigFile()
  }, name)
}

async function openInFreshProfile(): Promise<string[]> {
  const fresh = await launchChromium()
  try {
    const page = await openApp(fresh)
    await configure(page)
    const listed = await page.evaluate(() => window.zavezaDudove.storage.listDocuments())
    const document = listed.find((entry) => entry.id === 'e2e-doc')
    expect(document).toBeDefined()
    await page.evaluate((entry) => window.zavezaDudove.storage.openDocument(entry), document!)
    return await page.evaluate(() => {
      const store = window.zavezaDudove.getStore()
      return [store.state.documentName, ...[...store.graph.getAllNodes()].filter((node) => node.type === 'RECTANGLE').map((node) => node.name)]
    })
  } finally {
    await fresh.close()
  }
}

test('a saved document is listed with its name and time and opens again in a new profile', async () => {
  const page = await openApp(browser())
  await configure(page)
  const before = Date.now()
  await addAndSave(page, 'First rect')
  await expect.poll(() => pending(page), { timeout: 20_000 }).toBe(0)
  expect(figUploads()).toBe(1)
  const listed = await page.evaluate(() => window.zavezaDudove.storage.listDocuments())
  const entry = listed.find((document) => document.id === 'e2e-doc')
  expect(entry).toMatchObject({ name: 'Bucket doc', metadataAuthoritative: true })
  expect(Date.parse(entry!.updatedAt)).toBeGreaterThanOrEqual(before - 1000)
  expect(await openInFreshProfile()).toEqual(['Bucket doc', 'First rect'])
  await page.close()
})

test('an edit saved offline reaches the bucket once the network is back', async () => {
  const page = await openApp(browser())
  await configure(page)
  const listed = await page.evaluate(() => window.zavezaDudove.storage.listDocuments())
  await page.evaluate((entry) => window.zavezaDudove.storage.openDocument(entry), listed.find((entry) => entry.id === 'e2e-doc')!)
  const uploads = figUploads()
  await browser().context.setOffline(true)
  try {
    await addAndSave(page, 'Offline rect')
    await expect.poll(() => page.evaluate(async () => (await window.zavezaDudove.storage.status()).text)).toBe('Offline · will sync')
    expect(await pending(page)).toBeGreaterThan(0)
    expect(figUploads()).toBe(uploads)
  } finally {
    await browser().context.setOffline(false)
  }
  await expect.poll(() => pending(page), { timeout: 20_000 }).toBe(0)
  // Autosave (on for stored documents) may upload once more after the network is back.
  expect(figUploads()).toBeGreaterThan(uploads)
  expect((await openInFreshProfile()).sort()).toEqual(['Bucket doc', 'First rect', 'Offline rect'].sort())
  await page.close()
})
