// Wiring for tests against the local S3 server: a fake desktop host whose HTTP proxy really sends
// each request, and a storage sync over in-memory databases.
import { afterAll, afterEach, beforeAll, beforeEach, vi } from 'vitest'
import { installFakeHost, type FakeHost } from '../../platform/host/fake-host'
import type { ProxyHttpRequest } from '../../platform/http/proxy-fetch'
import { FakeDiagnosticsSink } from '../../platform/diagnostics/fake-diagnostics-sink'
import { MemoryRecordDatabase } from '../../platform/storage/record-database'
import { LOCAL_CANVAS_STORES, LocalCanvasStore } from './local-canvas-store'
import { OUTBOX_STORES, OutboxStore } from './outbox-store'
import { createS3Adapter } from './s3-adapter'
import type { StorageAdapter } from './storage-adapter'
import { StorageSync, type NetworkState } from './storage-sync'
import { startTestS3Server, TEST_ACCESS_KEY, TEST_BUCKET, TEST_SECRET_KEY, type TestS3Server } from './s3-test-server'

/** Installs a desktop host whose `proxy_http_request` sends the request with Node's HTTP client. */
export function installProxyingHost(): FakeHost {
  vi.stubGlobal('window', globalThis)
  const host = installFakeHost()
  host.handle('proxy_http_request', async (args) => {
    const request = args.request as ProxyHttpRequest
    const response = await fetch(request.url, {
      method: request.method,
      headers: request.headers.map(({ name, value }) => [name, value] as [string, string]),
      body: request.body ? Uint8Array.from(request.body) : undefined,
      redirect: 'manual',
      signal: request.timeout_ms ? AbortSignal.timeout(request.timeout_ms) : undefined,
    }).catch((error: unknown) => {
      throw `error sending request: ${String(error)}`
    })
    const head = new TextEncoder().encode(
      JSON.stringify({ status: response.status, headers: [...response.headers].map(([name, value]) => ({ name, value })), url: request.url }),
    )
    const body = new Uint8Array(await response.arrayBuffer())
    const answer = new Uint8Array(4 + head.byteLength + body.byteLength)
    new DataView(answer.buffer).setUint32(0, head.byteLength, true)
    answer.set(head, 4)
    answer.set(body, 4 + head.byteLength)
    return answer.buffer
  })
  return host
}

export function testAdapter(server: TestS3Server): StorageAdapter {
  return createS3Adapter(async () => ({ endpoint: server.endpoint, bucket: TEST_BUCKET, accessKeyId: TEST_ACCESS_KEY, secretAccessKey: TEST_SECRET_KEY }), 'desktop')
}

export class FakeNetwork implements NetworkState {
  online = true
  private handlers: { onOnline: () => void; onOffline: () => void }[] = []

  isOnline(): boolean {
    return this.online
  }

  watch(onOnline: () => void, onOffline: () => void): () => void {
    const entry = { onOnline, onOffline }
    this.handlers.push(entry)
    return () => (this.handlers = this.handlers.filter((handler) => handler !== entry))
  }

  set(online: boolean): void {
    this.online = online
    for (const handler of this.handlers) (online ? handler.onOnline : handler.onOffline)()
  }
}

export function testStorageSync(adapterFor: (providerId: string) => Promise<StorageAdapter>) {
  const canvases = new LocalCanvasStore(new MemoryRecordDatabase(LOCAL_CANVAS_STORES))
  const outbox = new OutboxStore(new MemoryRecordDatabase(OUTBOX_STORES))
  const network = new FakeNetwork()
  const diagnostics = new FakeDiagnosticsSink()
  const sync = new StorageSync({
    canvases,
    outbox,
    adapterFor,
    selectedProviderId: () => 's3-compatible',
    diagnostics,
    network,
    retryDelay: () => 20,
  })
  return { sync, canvases, outbox, network, diagnostics }
}

/** The local S3 server for the tests of one file, reached through a proxying desktop host installed for each test. */
export function useProxiedTestS3Server(): () => TestS3Server {
  let server: TestS3Server
  let host: FakeHost
  beforeAll(async () => {
    server = await startTestS3Server()
  })
  afterAll(() => server.close())
  beforeEach(() => {
    host = installProxyingHost()
  })
  afterEach(() => {
    host.uninstall()
    vi.unstubAllGlobals()
  })
  return () => server
}
