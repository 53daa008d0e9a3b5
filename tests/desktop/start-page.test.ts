import { execFileSync } from 'node:child_process'
import { mkdirSync } from 'node:fs'
import { afterAll, beforeAll, expect, test } from 'vitest'
import { DesktopApp } from './desktop-app'

let app: DesktopApp

beforeAll(async () => {
  app = await DesktopApp.launch()
})
afterAll(async () => {
  expect((await app.stop()).code).toBe(0)
})

test('window main is titled Brivel Design, 1280 × 800, focused, and shows the start page', async () => {
  expect(await app.window()).toMatchObject({ title: 'Brivel Design', width: 1280, height: 800, focused: true })
  expect(await app.eval('document.querySelector("[data-testid=host-kind]").dataset.hostKind')).toBe('desktop')
  expect(await app.eval('location.href')).toBe('app://localhost/')
  expect(await app.eval('window.isSecureContext')).toBe(true)
  // The screen shows the page once a pixel inside the view has the page's dark background.
  await expect
    .poll(() => [...execFileSync('import', ['-window', 'root', '-crop', '1x1+100+300', '-depth', '8', 'rgb:-'])], { timeout: 20_000 })
    .toEqual([30, 30, 30])
  mkdirSync('test-results', { recursive: true })
  execFileSync('import', ['-window', 'root', 'test-results/desktop-start-page.png'])
})

// Each request is compared with the asset it must serve: same status, type and bytes.
test.each([
  ['/', '/index.html'],
  ['/demo', '/index.html'],
  ['/demo/', '/index.html'],
  ['/favicon%2D32.png', '/favicon-32.png'],
  ['MODULE/', 'MODULE'],
])('%s serves %s', async (request, asset) => {
  const result = await app.eval<{ status: number; type: string; same: boolean }>(`(async () => {
    const module = new URL(document.querySelector('script[type=module]').src).pathname
    const [got, expected] = await Promise.all(
      [${JSON.stringify(request)}, ${JSON.stringify(asset)}].map((path) => fetch(path.replace('MODULE', module))))
    const [a, b] = await Promise.all([got.arrayBuffer(), expected.arrayBuffer()])
    const same = a.byteLength === b.byteLength && new Uint8Array(a).every((byte, i) => byte === new Uint8Array(b)[i])
    return { status: got.status, type: got.headers.get('Content-Type'), expectedType: expected.headers.get('Content-Type'), same }
  })()`)
  expect(result).toMatchObject({ status: 200, same: true })
  expect(result.type).toBe((result as unknown as { expectedType: string }).expectedType)
})

test('assets carry the content type of their extension', async () => {
  const types = await app.eval<string[]>(`Promise.all(['/', new URL(document.querySelector('script[type=module]').src).pathname,
    '/favicon.ico', '/favicon-32.png'].map((path) => fetch(path).then((response) => response.headers.get('Content-Type'))))`)
  expect(types).toEqual(['text/html; charset=utf-8', 'text/javascript; charset=utf-8', 'image/x-icon', 'image/png'])
})
