// proxy_http_request of the real program against servers of the test's own on 127.0.0.1.
import { execFileSync } from 'node:child_process'
import { mkdtempSync, readFileSync, rmSync } from 'node:fs'
import { createServer, type IncomingMessage, type Server, type ServerResponse } from 'node:http'
import { createServer as createTlsServer } from 'node:https'
import type { AddressInfo } from 'node:net'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterAll, beforeAll, expect, test } from 'vitest'
import { DesktopApp } from './desktop-app'

let app: DesktopApp
let plain: Server
let tls: Server
let certificates: string

// /hop/N redirects to /hop/N-1 and /hop/0 answers; /to-file redirects to a local file;
// /bytes/N answers N bytes, with a Content-Length unless ?length=no (then chunked).
function route(request: IncomingMessage, response: ServerResponse) {
  const url = new URL(request.url!, 'http://127.0.0.1')
  const hop = /^\/hop\/(\d+)$/.exec(url.pathname)
  if (hop) {
    const left = Number(hop[1])
    if (left === 0) return response.end('arrived')
    response.writeHead(302, { location: `/hop/${left - 1}` })
    return response.end()
  }
  if (url.pathname === '/to-file') {
    response.writeHead(302, { location: 'file:///etc/hostname' })
    return response.end()
  }
  const bytes = /^\/bytes\/(\d+)$/.exec(url.pathname)
  if (bytes) {
    const body = Buffer.alloc(Number(bytes[1]), 'b')
    if (url.searchParams.get('length') !== 'no') response.setHeader('content-length', body.length)
    // Two writes make the chunked form carry more than one chunk.
    response.write(body.subarray(0, body.length >> 1))
    return response.end(body.subarray(body.length >> 1))
  }
  response.writeHead(404)
  response.end()
}

function listen(server: Server): Promise<string> {
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(String((server.address() as AddressInfo).port))))
}

let base: string
let tlsBase: string

beforeAll(async () => {
  certificates = mkdtempSync(join(tmpdir(), 'brivel-tls-'))
  execFileSync('openssl', ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '1', '-subj', '/CN=127.0.0.1',
    '-addext', 'subjectAltName=IP:127.0.0.1', '-keyout', join(certificates, 'key.pem'), '-out', join(certificates, 'cert.pem')],
    { stdio: 'ignore' })
  plain = createServer(route)
  tls = createTlsServer(
    { key: readFileSync(join(certificates, 'key.pem')), cert: readFileSync(join(certificates, 'cert.pem')) },
    route,
  )
  base = `http://127.0.0.1:${await listen(plain)}`
  tlsBase = `https://127.0.0.1:${await listen(tls)}`
  app = await DesktopApp.launch()
})
afterAll(async () => {
  expect((await app.stop()).code).toBe(0)
  plain.close()
  tls.close()
  rmSync(certificates, { recursive: true, force: true })
})

interface Proxied {
  status?: number
  headers?: { name: string; value: string }[]
  url?: string
  body?: string
  error?: unknown
}

/** Calls the command from the page and decodes its raw answer: length, JSON head, body. */
function proxied(request: object): Promise<Proxied> {
  return app.eval(`window.__BRIVEL_HOST__.invoke('proxy_http_request', { request: ${JSON.stringify(request)} }).then(
    (answer) => {
      const length = new DataView(answer).getUint32(0, true)
      const head = JSON.parse(new TextDecoder().decode(new Uint8Array(answer, 4, length)))
      return { ...head, body: new TextDecoder().decode(new Uint8Array(answer, 4 + length)) }
    },
    (error) => ({ error }))`)
}

test('five redirects are followed to the last URL; a sixth is refused', async () => {
  expect(await proxied({ url: `${base}/hop/5` })).toMatchObject({ status: 200, url: `${base}/hop/0`, body: 'arrived' })
  expect((await proxied({ url: `${base}/hop/6` })).error).toMatch(/redirect/i)
})

test('a manual redirect answers the 302 itself with its location', async () => {
  const answer = await proxied({ url: `${base}/hop/3`, follow_redirects: false })
  expect(answer).toMatchObject({ status: 302, url: `${base}/hop/3` })
  expect(answer.headers).toContainEqual({ name: 'location', value: '/hop/2' })
})

test('a redirect to file: fails', async () => {
  expect((await proxied({ url: `${base}/to-file` })).error).toMatch(/file/)
})

test.each([
  ['with', 'yes'],
  ['without', 'no'],
])('the size limit holds %s a Content-Length: exactly the limit passes, one byte more fails', async (_, length) => {
  expect((await proxied({ url: `${base}/bytes/50000?length=${length}`, max_response_bytes: 50_000 })).body).toHaveLength(50_000)
  expect(await proxied({ url: `${base}/bytes/50001?length=${length}`, max_response_bytes: 50_000 })).toEqual({
    error: 'HTTP response exceeds the configured size limit',
  })
})

test.each([
  [{ url: 'ftp://127.0.0.1/file', timeout_ms: 0 }, 'Only HTTP(S) requests are supported'],
  [{ url: 'http://127.0.0.1:9/', timeout_ms: 0 }, 'timeoutMs must be greater than 0'],
])('%o fails with %s', async (request, error) => {
  expect(await proxied(request)).toEqual({ error })
})

test('a server with a self-signed certificate is refused', async () => {
  const answer = await proxied({ url: `${tlsBase}/hop/0` })
  expect(answer.status).toBeUndefined()
  expect(answer.error).toMatch(/certificate|SSL/i)
})
