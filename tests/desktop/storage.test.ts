// A document saved to an S3-compatible bucket from the real program, then listed from the bucket
// and opened again after a restart with the same profile. The storage secrets live in gnome-keyring's Secret
// Service on a private bus, which outlives both launches; the bucket is the local test server.
import { afterAll, beforeAll, expect, test } from 'vitest'
import { openFigArchive } from '../../web/files/fig/open-fig-archive'
import { createS3Adapter } from '../../web/files/storage/s3-adapter'
import { startTestS3Server, TEST_ACCESS_KEY, TEST_BUCKET, TEST_SECRET_KEY, type TestS3Server } from '../../web/files/storage/s3-test-server'
import { DesktopApp } from './desktop-app'
import { startPrivateSessionBus, type PrivateSessionBus } from './private-session-bus'

const DOCUMENT_ID = 'desktop-doc'
const STORE = 'window.zavezaDudove.getStore()'
const STORAGE = 'window.zavezaDudove.storage'

let bus: PrivateSessionBus
let server: TestS3Server
let app: DesktopApp | undefined

beforeAll(async () => {
  bus = await startPrivateSessionBus({ secretService: true })
  server = await startTestS3Server()
})
afterAll(async () => {
  await app?.stop()
  await server?.close()
  await bus?.stop()
})

/** The app with its first document and the storage handle ready: a loaded machine can show the page first. */
async function launch(profile?: string): Promise<DesktopApp> {
  const started = await DesktopApp.launch({ env: bus.env, profile })
  await started.until(`(() => { try { return !!${STORE} && !!${STORAGE} } catch { return false } })()`)
  return started
}

const pendingUploads = (running: DesktopApp) => running.eval<number>(`${STORAGE}.status().then((status) => status.pendingCount)`)

/** Page code: the document name and the names of its rectangles. */
const documentContent = `(() => {
  const store = ${STORE}
  return [store.state.documentName, ...[...store.graph.getAllNodes()].filter((node) => node.type === 'RECTANGLE').map((node) => node.name)]
})()`

/** Reads the bucket from this process, as any other S3 client would. */
const bucket = () =>
  createS3Adapter(async () => ({ endpoint: server.endpoint, bucket: TEST_BUCKET, accessKeyId: TEST_ACCESS_KEY, secretAccessKey: TEST_SECRET_KEY }), 'browser')

test('a document saved to the bucket is listed and opens again after a restart', async () => {
  app = await launch()
  const settings = {
    preferences: { endpoint: server.endpoint, bucket: TEST_BUCKET, region: 'us-east-1' },
    credentials: { 'access-key-id': TEST_ACCESS_KEY, 'secret-access-key': TEST_SECRET_KEY },
  }
  await app.eval(`${STORAGE}.configure(${JSON.stringify(settings)}).then(() => true)`)

  await app.eval(`(() => {
    const store = ${STORE}
    store.graph.createNode('RECTANGLE', store.state.currentPageId, { name: 'Desktop rect', width: 40, height: 40 })
    store.setStorageDocumentSource({ providerId: 's3-compatible', documentId: ${JSON.stringify(DOCUMENT_ID)} }, 'Desktop doc')
    store.state.documentName = 'Desktop doc'
    return store.saveFigFile()
  })()`)
  // The upload is queued after the save answers: wait for it to reach the bucket, then for the queue to drain.
  const canvasPuts = () => server.requests.filter((request) => request.method === 'PUT' && request.path.endsWith(`/canvases/${DOCUMENT_ID}.fig`))
  await expect.poll(() => canvasPuts().length, { timeout: 20_000 }).toBeGreaterThan(0)
  await expect.poll(() => pendingUploads(app!), { timeout: 20_000 }).toBe(0)
  const firstLaunch = server.requests.slice()
  expect(canvasPuts()).toHaveLength(1)

  // The stored object is the document with the edit, and its metadata records the object's ETag.
  const stored = await bucket().getDocument(DOCUMENT_ID)
  const graph = await openFigArchive(stored.bytes, { populate: 'first-page' })
  expect([...graph.getAllNodes()].filter((node) => node.type === 'RECTANGLE').map((node) => node.name)).toEqual(['Desktop rect'])
  const meta = await bucket().libraryObjects.getObject(`brivel_design_storage/canvases/${DOCUMENT_ID}.meta.json`)
  expect(JSON.parse(new TextDecoder().decode(meta!))).toMatchObject({ name: 'Desktop doc', etag: stored.etag })

  // Quit through the window, then start again on the same profile and the same keyring.
  const profile = app.profileFolder
  void app.requestClose().catch(() => undefined)
  expect((await app.ended()).code).toBe(0)
  const beforeRestart = server.requests.length
  app = await launch(profile)

  const listed = await app.eval<{ id: string; name: string }[]>(`${STORAGE}.listDocuments()`)
  const entry = listed.find((document) => document.id === DOCUMENT_ID)
  expect(entry).toMatchObject({ name: 'Desktop doc' })
  await app.eval(`${STORAGE}.openDocument(${JSON.stringify(entry)}).then(() => true)`)
  expect(await app.eval(documentContent)).toEqual(['Desktop doc', 'Desktop rect'])

  // Both launches reached the bucket, the second with the secrets it read back from the keyring, and
  // always through the native proxy: the page's own fetch would carry an Origin (and a CORS
  // preflight, which this bucket refuses); the proxy sends neither.
  const secondLaunch = server.requests.slice(beforeRestart)
  expect(secondLaunch.some((request) => request.method === 'GET' && (request.path === `/${TEST_BUCKET}` || request.path === `/${TEST_BUCKET}/`))).toBe(true)
  expect([...firstLaunch, ...secondLaunch].filter((request) => request.method === 'OPTIONS' || request.origin !== undefined)).toEqual([])
})
