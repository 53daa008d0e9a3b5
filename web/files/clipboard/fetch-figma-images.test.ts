import { createHash } from 'node:crypto'
import { createServer, type Server } from 'node:http'
import type { AddressInfo } from 'node:net'
import { afterAll, beforeAll, expect, it, vi } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { testStore } from '../../model/editor/store/store-test-support'
import { clipboardPayloadReader } from './clipboard-payload-reader'
import { createFigmaImageFetcher } from './fetch-figma-images'
import { encodeFigmaClipboardHTML } from './figma-html'

const GOOD = new Uint8Array([1, 2, 3, 4])
const WANTED = new Uint8Array([5, 6, 7, 8])
const sha1 = (bytes: Uint8Array) => createHash('sha1').update(bytes).digest('hex')
const requests: string[] = []
let server: Server
let base = ''

beforeAll(async () => {
  server = createServer((request, response) => {
    requests.push(`${request.method} ${request.url}`)
    if (request.method === 'POST') {
      const urls = { [sha1(GOOD)]: `${base}/good`, [sha1(WANTED)]: `${base}/wrong` }
      response.setHeader('content-type', 'application/json')
      response.end(JSON.stringify({ status: 200, error: false, meta: { s3_urls: urls } }))
    } else {
      // The second image answers with other bytes than the ones its key names.
      response.end(Buffer.from(request.url === '/good' ? GOOD : [9, 9]))
    }
  })
  await new Promise<void>((done) => server.listen(0, '127.0.0.1', done))
  base = `http://127.0.0.1:${(server.address() as AddressInfo).port}`
})

afterAll(() => new Promise<void>((done) => server.close(() => done())))

it('a Figma paste keeps the image whose bytes match its key and reports the other one', async () => {
  const source = new SceneGraph()
  const page = source.getPages()[0]!.id
  for (const bytes of [GOOD, WANTED]) {
    source.createNode('RECTANGLE', page, {
      fills: [{ type: 'IMAGE', imageHash: sha1(bytes), imageScaleMode: 'FILL', opacity: 1, visible: true, color: { r: 0, g: 0, b: 0, a: 1 }, blendMode: 'NORMAL' }],
    })
  }
  const html = await encodeFigmaClipboardHTML(source.getChildren(page).map((node) => node.id), source)
  const warn = vi.spyOn(console, 'warn').mockImplementation(() => {})
  const { store, notices } = testStore(undefined, {
    clipboardPayloads: clipboardPayloadReader,
    resolveFigmaClipboardImages: createFigmaImageFetcher({ fetch: (input, init) => fetch(input, init), serviceURL: () => base }),
  })
  await store.clipboard.pasteFromHTML(html)
  warn.mockRestore()
  expect(requests[0]).toBe('POST /api/file/zavezadudove/image/batch')
  expect(store.graph.images.get(sha1(GOOD))).toEqual(GOOD)
  expect(store.graph.images.has(sha1(WANTED))).toBe(false)
  expect(notices).toEqual(['error: Failed to fetch 1 image from Figma. Check that the source file is accessible and try again.'])
})

it.each([
  ['a plain http address from a non-loopback service', 'https://figma.example', { a: 'http://127.0.0.1/x' }],
  ['an answer without meta', 'https://figma.example', null],
])('refuses %s', async (_, serviceURL, urls) => {
  const answers: string[] = []
  const fetchLike = async (input: string) => {
    answers.push(input)
    return new Response(JSON.stringify(urls ? { meta: { s3_urls: { ['a'.repeat(40)]: urls.a } } } : { status: 200 }))
  }
  const warn = vi.spyOn(console, 'warn').mockImplementation(() => {})
  const fetcher = createFigmaImageFetcher({ fetch: fetchLike, serviceURL: () => serviceURL })
  const result = fetcher('key', ['a'.repeat(40), 'NOT-HEX'])
  if (urls) expect((await result).size).toBe(0)
  else await expect(result).rejects.toThrow('Figma returned an invalid image response')
  warn.mockRestore()
  expect(answers).toEqual(['https://figma.example/api/file/key/image/batch'])
})

it('stops a download past 50 MiB', async () => {
  const key = 'c'.repeat(40)
  const chunk = new Uint8Array(1024 * 1024)
  let sent = 0
  const fetchLike = async (input: string) => {
    if (input.endsWith('/image/batch')) return new Response(JSON.stringify({ meta: { s3_urls: { [key]: 'https://cdn.example/big' } } }))
    const body = new ReadableStream<Uint8Array>({
      pull(controller) {
        sent += chunk.length
        controller.enqueue(chunk)
      },
    })
    return new Response(body)
  }
  const failures: unknown[] = []
  const fetcher = createFigmaImageFetcher({ fetch: fetchLike, serviceURL: () => 'https://figma.example', warn: (_, error) => failures.push(error) })
  expect((await fetcher('key', [key])).size).toBe(0)
  expect(failures).toEqual([new Error('Image is too large')])
  expect(sent).toBeLessThanOrEqual(52 * 1024 * 1024)
})
