// @vitest-environment happy-dom
import { afterEach, expect, test } from 'vitest'
import { installFakeHost, type FakeHost } from '../host/fake-host'
import { decodeProxyAnswer, proxyFetch, type ProxyHttpRequest, type ProxyHttpResponseHead } from './proxy-fetch'

let host: FakeHost | undefined
afterEach(() => host?.uninstall())

const bytes = (text: string) => Array.from(new TextEncoder().encode(text))

// The native answer: a little-endian length, the JSON head, the raw body.
function encodeAnswer(head: ProxyHttpResponseHead, body: number[] = []): ArrayBuffer {
  const headBytes = new TextEncoder().encode(JSON.stringify(head))
  const out = new Uint8Array(4 + headBytes.length + body.length)
  new DataView(out.buffer).setUint32(0, headBytes.length, true)
  out.set(headBytes, 4)
  out.set(body, 4 + headBytes.length)
  return out.buffer
}

function hostAnswering(answer: (request: ProxyHttpRequest) => ArrayBuffer | Promise<ArrayBuffer>) {
  host = installFakeHost()
  host.handle('proxy_http_request', (args) => answer(args.request as ProxyHttpRequest))
  return host
}

function sentRequest(): ProxyHttpRequest {
  return host!.calls.at(-1)!.args.request as ProxyHttpRequest
}

const ok = (request: ProxyHttpRequest) => encodeAnswer({ status: 200, headers: [], url: request.url })

test('sends the request as the request object describes it', async () => {
  hostAnswering(ok)
  await proxyFetch('https://api.test/v1/chat', {
    method: 'post',
    headers: { Authorization: 'Bearer k', 'X-Trace': '1' },
    body: '{"a":1}',
  }, 1024, 31_000)
  const sent = sentRequest()
  expect(sent.url).toBe('https://api.test/v1/chat')
  expect(sent.method).toBe('POST')
  // Header names compare without case; engines differ in the case their header lists keep.
  const headers = sent.headers.map(({ name, value }) => ({ name: name.toLowerCase(), value }))
  expect(headers).toEqual(expect.arrayContaining([
    { name: 'authorization', value: 'Bearer k' },
    { name: 'x-trace', value: '1' },
    { name: 'content-type', value: 'text/plain;charset=UTF-8' },
  ]))
  expect(sent.body).toEqual(bytes('{"a":1}'))
  expect(sent.max_response_bytes).toBe(1024)
  expect(sent.timeout_ms).toBe(31_000)
  expect(sent.follow_redirects).toBe(true)
})

test('leaves out what was not given', async () => {
  hostAnswering(ok)
  await proxyFetch(new URL('https://fonts.test/list'))
  expect(sentRequest()).toEqual({ url: 'https://fonts.test/list', method: 'GET', headers: [], follow_redirects: true })
})

test.each([
  ['follow', true],
  ['manual', false],
  ['error', false],
] as const)('redirect mode %s gives follow_redirects %s', async (redirect, follow) => {
  hostAnswering(ok)
  await proxyFetch('https://a.test/', { redirect })
  expect(sentRequest().follow_redirects).toBe(follow)
})

test('builds the response: status, repeated headers, body bytes and the final URL', async () => {
  hostAnswering(() =>
    encodeAnswer(
      {
        status: 302,
        headers: [
          { name: 'location', value: '/next' },
          { name: 'x-a', value: '1' },
          { name: 'x-a', value: '2' },
        ],
        url: 'https://a.test/final',
      },
      bytes('moved'),
    ),
  )
  const response = await proxyFetch('https://a.test/start', { redirect: 'manual' })
  expect(response.status).toBe(302)
  expect(response.headers.get('location')).toBe('/next')
  expect(response.headers.get('x-a')).toBe('1, 2')
  expect(response.url).toBe('https://a.test/final')
  expect(await response.text()).toBe('moved')
})

test.each([204, 205, 304])('status %i has no body', async (status) => {
  hostAnswering((request) => encodeAnswer({ status, headers: [], url: request.url }))
  expect((await proxyFetch('https://a.test/')).body).toBeNull()
})

test('an empty 200 has an empty body, not none', async () => {
  hostAnswering(ok)
  const response = await proxyFetch('https://a.test/')
  expect(response.body).not.toBeNull()
  expect(await response.text()).toBe('')
})

test('a native failure text becomes "Desktop HTTP request failed" with the text as cause', async () => {
  hostAnswering(() => {
    throw 'HTTP response exceeds the configured size limit'
  })
  const failure = await proxyFetch('https://a.test/', undefined, 10).catch((error: unknown) => error)
  expect(failure).toBeInstanceOf(Error)
  expect((failure as Error).message).toBe('Desktop HTTP request failed')
  expect((failure as Error).cause).toBe('HTTP response exceeds the configured size limit')
})

test('an already aborted signal rejects with its reason before anything is sent', async () => {
  hostAnswering(ok)
  const reason = new Error('stop')
  await expect(proxyFetch('https://a.test/', { signal: AbortSignal.abort(reason) })).rejects.toBe(reason)
  expect(host!.calls).toHaveLength(0)
})

test('aborting while the command runs rejects at once; the late answer and a late failure are dropped', async () => {
  let finish!: () => void
  hostAnswering(() => new Promise<ArrayBuffer>((_, reject) => (finish = () => reject('late failure'))))
  const controller = new AbortController()
  const pending = proxyFetch('https://a.test/', { signal: controller.signal })
  await new Promise((resolve) => setTimeout(resolve, 0))
  controller.abort('not an error')
  const failure = await pending.catch((error: unknown) => error)
  expect(failure).toBeInstanceOf(DOMException)
  expect((failure as DOMException).name).toBe('AbortError')
  finish()
  await new Promise((resolve) => setTimeout(resolve, 0))
})

test('the answer decodes to its head and the exact body bytes', () => {
  const body = [0, 255, 10, 13]
  const { head, body: decoded } = decodeProxyAnswer(encodeAnswer({ status: 200, headers: [], url: 'https://a.test/ü' }, body))
  expect(head.url).toBe('https://a.test/ü')
  expect(Array.from(decoded)).toEqual(body)
})

