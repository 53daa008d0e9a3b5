import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest'
import { zipSync } from 'fflate'
import type { FakeHost } from '../../platform/host/fake-host'
import { MemoryCredentialStore } from '../../platform/credentials/memory-credential-store'
import { canvasFigKey, canvasMetaKey, canvasThumbKey, NAMESPACE_MARKER_BODY, NAMESPACE_MARKER_KEY } from './bucket-layout'
import { configuredAdapter } from './configured-adapter'
import { startTestS3Server, TEST_BUCKET, type TestS3Server } from './s3-test-server'
import { s3ObjectUrl } from './s3-url'
import { credentialRefFor, StorageProviderRegistry } from './storage-providers'
import { installProxyingHost, testAdapter, testStorageSync } from './storage-test-support'
import { syncStatusText } from './sync-status'
import { transferTimeoutMs } from './storage-timeouts'
import { decodeTypedJson } from './typed-json'

let server: TestS3Server
let host: FakeHost
let active: { dispose(): void }[] = []

beforeAll(async () => {
  server = await startTestS3Server()
})
afterAll(async () => {
  await server.close()
})
afterEach(() => {
  active.forEach((entry) => entry.dispose())
  active = []
  host?.uninstall()
  vi.unstubAllGlobals()
})

const PNG = Uint8Array.from([137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13, 73, 72, 68, 82, 0, 0, 0, 2, 0, 0, 0, 2, 8, 6, 0, 0, 0])
const fig = (text: string) => zipSync({ 'canvas.fig': new TextEncoder().encode(text), 'thumbnail.png': PNG }, { mtime: new Date(2020, 0, 1) })
const text = (bytes: Uint8Array | null) => new TextDecoder().decode(bytes ?? new Uint8Array())

function setup() {
  host = installProxyingHost()
  const adapter = testAdapter(server)
  const harness = testStorageSync(async () => adapter)
  active.push(harness.sync)
  return { adapter, ...harness }
}

describe('S3 requests', () => {
  it.each([
    ['a/./b', true],
    ['a/../b', true],
    ['..', true],
    ['a/.b/c..', false],
  ])('the URL builder refuses dot segments in %s: %s', (key, refused) => {
    const build = () => s3ObjectUrl({ endpoint: 'minio.local:9000/', bucket: 'b' }, key)
    if (refused) expect(build).toThrow('Invalid S3 object key')
    else expect(build()).toBe('https://minio.local:9000/b/a/.b/c..')
  })

  it.each([
    [0, 20_000],
    [256 * 1024, 21_000],
    [10 * 1024 * 1024, 60_000],
  ])('a transfer of %d bytes may take %d ms', (size, ms) => {
    expect(transferTimeoutMs(size)).toBe(ms)
  })

  it('"Test connection" writes the namespace marker with its body, through the host proxy', async () => {
    const { adapter } = setup()
    const result = await adapter.testConnection()
    expect(result).toMatchObject({ ok: true, message: 'Connected. Storage namespace is ready.' })
    expect(text(await adapter.libraryObjects.getObject(NAMESPACE_MARKER_KEY))).toBe(NAMESPACE_MARKER_BODY)
    const proxied = host.calls.filter((call) => call.command === 'proxy_http_request')
    expect(proxied.length).toBeGreaterThan(0)
    expect(proxied.every((call) => (call.args.request as { timeout_ms: number }).timeout_ms === 20_000)).toBe(true)
  })

  it('a wrong secret is refused by the server signature check', async () => {
    host = installProxyingHost()
    const { createS3Adapter } = await import('./s3-adapter')
    const adapter = createS3Adapter(async () => ({ endpoint: server.endpoint, bucket: TEST_BUCKET, accessKeyId: 'S3RVER', secretAccessKey: 'wrong' }), 'desktop')
    const result = await adapter.testConnection()
    expect(result.ok).toBe(false)
  })
})

describe('saving and syncing', () => {
  it('uploads a save, records the entity tag and lists the document by name and time', async () => {
    const { adapter, sync, canvases } = setup()
    const revision = await sync.saveCanvas('s3-compatible', 'doc-1', 'Landing page', fig('one'))
    expect(revision).toBe(1)
    await vi.waitFor(async () => expect((await canvases.getMeta('doc-1'))?.syncStatus).toBe('synced'))
    await vi.waitFor(() => expect(sync.state.status).toBe('idle'))
    const meta = await canvases.getMeta('doc-1')
    const stored = await adapter.libraryObjects.getObjectValue(canvasFigKey('doc-1'))
    expect(meta?.etag).toBe(stored.etag)
    const remoteMeta = decodeTypedJson(text(await adapter.libraryObjects.getObject(canvasMetaKey('doc-1')))) as Record<string, unknown>
    expect(remoteMeta.etag).toBe(stored.etag)
    expect(await adapter.libraryObjects.getObject(canvasThumbKey('doc-1'))).toEqual(PNG)
    expect(await adapter.listDocuments()).toContainEqual({ id: 'doc-1', name: 'Landing page', updatedAt: meta?.updatedAt, metadataAuthoritative: true })
    const upload = host.calls.find((call) => (call.args.request as { method: string; url: string }).method === 'PUT' && (call.args.request as { url: string }).url.endsWith('doc-1.fig'))
    expect((upload?.args.request as { timeout_ms: number }).timeout_ms).toBe(transferTimeoutMs(fig('one').byteLength))
  })

  it('coalesces quick saves into one upload of the newest revision and retries a 500', async () => {
    const { adapter, sync, canvases, outbox } = setup()
    server.fail(500, 2, (request) => request.method === 'PUT' && request.path.endsWith('doc-2.fig'))
    await Promise.all([1, 2, 3].map((n) => canvases.writeCanvas({ id: 'doc-2', providerId: 's3-compatible', name: 'Doc', bytes: fig(`v${n}`) })))
    for (const revision of [1, 2, 3]) await outbox.enqueue({ canvasId: 'doc-2', type: 'putCanvas', revision })
    expect((await outbox.list()).map((job) => job.revision)).toEqual([3])
    const before = server.requests.length
    await sync.sync()
    await vi.waitFor(async () => expect((await canvases.getMeta('doc-2'))?.syncStatus).toBe('synced'), { timeout: 5_000 })
    const figPuts = server.requests.slice(before).filter((request) => request.method === 'PUT' && request.path.endsWith('doc-2.fig'))
    expect(figPuts).toHaveLength(3)
    expect((await adapter.getDocument('doc-2')).bytes).toEqual(fig('v3'))
  })

  it('parks a job refused with 403 until the user retries', async () => {
    const { sync, canvases, outbox, diagnostics } = setup()
    server.fail(403, 1, (request) => request.method === 'PUT' && request.path.endsWith('doc-3.fig'))
    await sync.saveCanvas('s3-compatible', 'doc-3', 'Doc', fig('x'))
    await vi.waitFor(() => expect(sync.state.status).toBe('error'))
    expect(syncStatusText(sync.state)).toContain('Failed to upload')
    expect((await canvases.getMeta('doc-3'))?.syncStatus).toBe('error')
    expect((await outbox.list()).find((job) => job.type === 'putCanvas')?.nextAttemptAt).toBe(Number.MAX_SAFE_INTEGER)
    expect(diagnostics.events.at(-1)?.attributes).toMatchObject({ operation: 'upload', retryable: false })
    await sync.retry()
    await vi.waitFor(async () => expect((await canvases.getMeta('doc-3'))?.syncStatus).toBe('synced'))
  })

  it('waits offline and recovers when the server comes back', async () => {
    const { adapter, sync, canvases, network } = setup()
    await server.stop()
    network.set(false)
    await sync.saveCanvas('s3-compatible', 'doc-4', 'Doc', fig('offline edit'))
    await vi.waitFor(() => expect(syncStatusText(sync.state)).toBe('Offline · will sync'))
    network.set(true)
    await vi.waitFor(async () => expect((await canvases.getMeta('doc-4'))?.lastSyncError).toBeTruthy(), { timeout: 5_000 })
    expect((await canvases.getMeta('doc-4'))?.syncStatus).toBe('pending')
    await server.restart()
    await vi.waitFor(async () => expect((await canvases.getMeta('doc-4'))?.syncStatus).toBe('synced'), { timeout: 5_000 })
    expect((await adapter.getDocument('doc-4')).bytes).toEqual(fig('offline edit'))
  })

  it('parks jobs while the storage secrets are missing instead of spending attempts', async () => {
    host = installProxyingHost()
    const secrets = new MemoryCredentialStore()
    const credentials = { manager: secrets, resolver: { resolve: (reference: Parameters<typeof secrets.read>[0]) => secrets.read(reference) } }
    const preferences = { endpoint: server.endpoint, bucket: TEST_BUCKET }
    const registry = new StorageProviderRegistry()
    const { sync, outbox, canvases } = testStorageSync((id) => configuredAdapter(registry, id, credentials, preferences))
    active.push(sync)
    await sync.saveCanvas('s3-compatible', 'doc-5', 'Doc', fig('y'))
    await vi.waitFor(() => expect(sync.state.message).toBe('Storage credentials are unavailable'))
    expect((await outbox.list()).every((job) => job.attempts === 0)).toBe(true)
    await secrets.write(credentialRefFor('s3-compatible', 'access-key-id'), 'S3RVER')
    await secrets.write(credentialRefFor('s3-compatible', 'secret-access-key'), 'S3RVER')
    await sync.retry()
    await vi.waitFor(async () => expect((await canvases.getMeta('doc-5'))?.syncStatus).toBe('synced'), { timeout: 5_000 })
  })
})
