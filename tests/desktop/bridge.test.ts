import { chmodSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterAll, beforeAll, expect, test } from 'vitest'
import { DesktopApp } from './desktop-app'

let app: DesktopApp
let bin: string

beforeAll(async () => {
  bin = mkdtempSync(join(tmpdir(), 'brivel-bin-'))
  app = await DesktopApp.launch({ env: { PATH: `${bin}:${process.env.PATH}` } })
})
afterAll(async () => {
  expect((await app.stop()).code).toBe(0)
  rmSync(bin, { recursive: true, force: true })
})

const invoke = (command: string, args: object = {}) =>
  `window.__BRIVEL_HOST__.invoke(${JSON.stringify(command)}, ${JSON.stringify(args)})
     .then((value) => ({ value }), (error) => ({ error }))`

test('commands answer JSON values and errors as rejections', async () => {
  expect(await app.eval(invoke('updater_available'))).toEqual({ value: false })
  expect(await app.eval(invoke('take_pending_open'))).toEqual({ value: [] })
  expect(await app.eval(invoke('take_pending_open_now'))).toEqual({ error: 'Command take_pending_open_now not found' })
  expect(await app.eval(invoke('set_native_menu_checked', { id: 'snap' }))).toEqual({
    error:
      'invalid args `checked` for command `set_native_menu_checked`: command set_native_menu_checked missing required key checked',
  })
  expect(await app.eval('Object.isFrozen(window.__BRIVEL_HOST__)')).toBe(true)
})

test('arguments nested deeper than the host reads are refused, and the host keeps answering', async () => {
  const deep = `window.__BRIVEL_HOST__.invoke('updater_available', { nested: JSON.parse('['.repeat(1000) + ']'.repeat(1000)) })
     .then((value) => ({ value }), (error) => ({ error }))`
  expect(await app.eval(deep)).toEqual({
    error: 'invalid args for command `updater_available`: expected a map of arguments nested at most 128 levels deep',
  })
  expect(await app.eval(invoke('updater_available'))).toEqual({ value: false })
})

test('mcp_executable_available turns true once the program on PATH may be executed, without restart', async () => {
  const program = join(bin, 'brivel-design-mcp-http')
  expect(await app.eval(invoke('mcp_executable_available'))).toEqual({ value: false })
  writeFileSync(program, '#!/bin/sh\n', { mode: 0o644 })
  expect(await app.eval(invoke('mcp_executable_available'))).toEqual({ value: false })
  chmodSync(program, 0o755)
  expect(await app.eval(invoke('mcp_executable_available'))).toEqual({ value: true })
})

test('frames get no bridge, and a sandboxed frame cannot reach the commands', async () => {
  const result = await app.eval<{ child: string; sandboxed: { host: string; status: number | string } }>(`(async () => {
    const child = document.createElement('iframe')
    child.srcdoc = '<p>same origin</p>'
    document.body.append(child)
    await new Promise((loaded) => child.addEventListener('load', loaded, { once: true }))

    const sandboxed = document.createElement('iframe')
    sandboxed.sandbox = 'allow-scripts'
    sandboxed.srcdoc = \`<script>
      const report = (status) => parent.postMessage({ host: typeof window.__BRIVEL_HOST__, status }, '*')
      fetch('app://localhost/__bridge__/take_pending_open', { method: 'POST', body: '{}',
        headers: { 'Content-Type': 'application/json' } })
        .then((response) => report(response.status), () => report('blocked'))
    <\\/script>\`
    const message = new Promise((done) => addEventListener('message', (event) => done(event.data), { once: true }))
    document.body.append(sandboxed)
    return { child: typeof child.contentWindow.__BRIVEL_HOST__, sandboxed: await message }
  })()`)
  expect(result.child).toBe('undefined')
  expect(result.sandboxed.host).toBe('undefined')
  expect(result.sandboxed.status).not.toBe(200)
})

test("a call without this launch's token is refused", async () => {
  const status = await app.eval(`fetch('/__bridge__/updater_available', { method: 'POST', body: '{}',
    headers: { 'Content-Type': 'application/json', 'X-Brivel-Bridge-Token': '0'.repeat(32) } }).then((r) => r.status)`)
  expect(status).toBe(403)
})

test('the page cannot leave the app origin or open a second view', async () => {
  await app.eval(`window.__stay = true; location.href = 'https://example.invalid/'`)
  expect(await app.eval('window.open("app://localhost/")')).toBe(null)
  await app.eval('new Promise((wait) => setTimeout(wait, 500))')
  expect(await app.eval('[location.href, window.__stay]')).toEqual(['app://localhost/', true])
})

test('a page the view navigated to has no bridge and cannot call a command', async () => {
  // Navigating after the script has answered: a page that unloads mid-call never answers it.
  await app.eval(`setTimeout(() => { location.href = 'about:blank' })`)
  await app.until('location.href === "about:blank"')
  expect(await app.eval('typeof window.__BRIVEL_HOST__')).toBe('undefined')
  const status = await app.eval(`fetch('app://localhost/__bridge__/take_pending_open', { method: 'POST', body: '{}' })
    .then((r) => r.status, () => 'blocked')`)
  expect(status).not.toBe(200)
  await app.eval(`setTimeout(() => { location.href = 'app://localhost/' })`)
  await app.until('document.querySelector("[data-testid=host-kind]")?.dataset.hostKind === "desktop"')
})
