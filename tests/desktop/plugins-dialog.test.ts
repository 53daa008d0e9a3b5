// The save dialog under Xvfb, answered with xdotool: the picked path becomes writable though the
// scopes refuse it (it lies in a hidden folder), and a message box answers which button was chosen.
import { execFileSync } from 'node:child_process'
import { mkdirSync, mkdtempSync, readFileSync, realpathSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterAll, beforeAll, expect, test } from 'vitest'
import { DesktopApp } from './desktop-app'

let dir: string
let app: DesktopApp

beforeAll(async () => {
  dir = realpathSync(mkdtempSync(join(tmpdir(), 'brivel-dialog-')))
  mkdirSync(join(dir, '.hidden'))
  app = await DesktopApp.launch()
})
afterAll(async () => {
  expect((await app.stop()).code).toBe(0)
  rmSync(dir, { recursive: true, force: true })
})

/** Waits for the window titled `title`, gives it the keyboard, types `text` into its focused field and presses `key`. */
function answer(title: string, text: string | undefined, key: string) {
  const window = execFileSync('xdotool', ['search', '--sync', '--name', `^${title}$`], { encoding: 'utf8', timeout: 30_000 })
    .trim()
    .split('\n')[0]!
  execFileSync('xdotool', ['windowfocus', '--sync', window])
  // Keys go to the focused window: the dialog may be gone before a key's release.
  if (text !== undefined) {
    execFileSync('xdotool', ['key', 'ctrl+a'])
    execFileSync('xdotool', ['type', '--delay', '20', text])
  }
  execFileSync('xdotool', ['key', key])
}

test('a file picked in the save dialog is writable afterwards though the scope says no', async () => {
  const target = join(dir, '.hidden/poster.fig')
  expect(await app.invoke('plugin:fs|write_file', { path: target, data: [1] })).toEqual({ error: `forbidden path: ${target}` })
  await app.eval(`window.__saved = window.__BRIVEL_HOST__.invoke('plugin:dialog|save', {
    title: 'Save design', defaultPath: 'Untitled.fig', filters: [{ name: 'Figma file', extensions: ['fig'] }] }); null`)
  answer('Save design', target, 'Return')
  expect(await app.eval('window.__saved')).toBe(target)
  expect(await app.invoke('plugin:fs|write_file', { path: target, data: [70, 73, 71] })).toEqual({ value: null })
  expect(readFileSync(target, 'utf8')).toBe('FIG')
})

test.each([
  ['Return', true],
  ['Escape', false],
])('a message box closed with %s answers %s', async (key, chosen) => {
  await app.eval(`window.__confirmed = window.__BRIVEL_HOST__.invoke('plugin:dialog|message', {
    title: 'Install update ${key}', message: 'Install now?', kind: 'info', buttons: 'OkCancel' }); null`)
  answer(`Install update ${key}`, undefined, key)
  expect(await app.eval('window.__confirmed')).toBe(chosen)
})
