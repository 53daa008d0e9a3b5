// The clipboard plugin against the X clipboard of the test display, read and written with xclip.
import { execFileSync, spawn } from 'node:child_process'
import { afterAll, beforeAll, expect, test } from 'vitest'
import { DesktopApp } from './desktop-app'

let app: DesktopApp

beforeAll(async () => {
  app = await DesktopApp.launch()
})
afterAll(async () => {
  expect((await app.stop()).code).toBe(0)
})

const clipboard = (target: string) =>
  execFileSync('xclip', ['-o', '-selection', 'clipboard', '-t', target], { encoding: 'utf8', timeout: 10_000 })

test('text written by the page is the clipboard’s text', async () => {
  expect(await app.invoke('plugin:clipboard-manager|write_text', { text: 'Frame 1\nRectangle ✓' })).toEqual({ value: null })
  expect(clipboard('UTF8_STRING')).toBe('Frame 1\nRectangle ✓')
})

test('HTML written by the page is offered as text/html with its plain-text alternative', async () => {
  const html = '<meta charset="utf-8"><div data-design="payload">Frame ✓</div>'
  expect(await app.invoke('plugin:clipboard-manager|write_html', { html, altText: 'Frame ✓' })).toEqual({ value: null })
  expect(clipboard('text/html')).toBe(html)
  expect(clipboard('UTF8_STRING')).toBe('Frame ✓')
})

test('text another program put on the clipboard is read by the page', async () => {
  const owner = spawn('xclip', ['-i', '-selection', 'clipboard', '-quiet'], { stdio: ['pipe', 'ignore', 'ignore'] })
  owner.stdin.end('from another program')
  await new Promise((settled) => owner.on('spawn', settled))
  try {
    await app.until(`window.__BRIVEL_HOST__.invoke('plugin:clipboard-manager|read_text').then((text) => text === 'from another program')`)
  } finally {
    if (owner.pid !== undefined && owner.exitCode === null) owner.kill()
  }
})
