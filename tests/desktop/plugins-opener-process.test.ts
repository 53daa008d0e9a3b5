// The opener hands allowed links to the default handler (a recording stand-in configured through the
// XDG mime settings), refuses the rest, and takes links the user follows in the page; the process
// plugin ends the program with a code and starts it again in the same process.
import { execFileSync } from 'node:child_process'
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs'
import { connect } from 'node:net'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterEach, beforeEach, expect, test } from 'vitest'
import { DesktopApp } from './desktop-app'

let dir: string
let app: DesktopApp | undefined

const opened = () => (existsSync(join(dir, 'opened.txt')) ? readFileSync(join(dir, 'opened.txt'), 'utf8') : '')

async function eventually(check: () => boolean) {
  for (let attempt = 0; attempt < 200 && !check(); attempt++) await new Promise((wake) => setTimeout(wake, 50))
  return check()
}

beforeEach(async () => {
  dir = mkdtempSync(join(tmpdir(), 'brivel-opener-'))
  const record = join(dir, 'record.sh')
  writeFileSync(record, `#!/bin/sh\nprintf '%s\\n' "$1" >> ${join(dir, 'opened.txt')}\n`)
  chmodSync(record, 0o755)
  mkdirSync(join(dir, 'data/applications'), { recursive: true })
  mkdirSync(join(dir, 'config'))
  const schemes = ['https', 'http', 'mailto'].map((scheme) => `x-scheme-handler/${scheme}`)
  writeFileSync(
    join(dir, 'data/applications/recorder.desktop'),
    `[Desktop Entry]\nType=Application\nName=Recorder\nExec=${record} %u\nMimeType=${schemes.join(';')};\n`,
  )
  writeFileSync(join(dir, 'config/mimeapps.list'), `[Default Applications]\n${schemes.map((s) => `${s}=recorder.desktop`).join('\n')}\n`)
  app = await DesktopApp.launch({ env: { XDG_DATA_HOME: join(dir, 'data'), XDG_CONFIG_HOME: join(dir, 'config') } })
})
afterEach(async () => {
  if (app) await app.stop()
  app = undefined
  rmSync(dir, { recursive: true, force: true })
})

test('web and mail links open with the default handler; file and script links are refused', async () => {
  expect(await app!.invoke('plugin:opener|open_url', { url: 'https://example.com/docs?a=1' })).toEqual({ value: null })
  expect(await app!.invoke('plugin:opener|open_url', { url: 'mailto:team@example.com' })).toEqual({ value: null })
  expect(await eventually(() => opened().split('\n').length === 3)).toBe(true)
  expect(opened()).toBe('https://example.com/docs?a=1\nmailto:team@example.com\n')
  for (const url of ['file:///etc/passwd', 'javascript:alert(1)'])
    expect(await app!.invoke('plugin:opener|open_url', { url })).toEqual({ error: `Not allowed to open url ${url}` })
  expect(await app!.invoke('plugin:opener|open_url', { url: 'https://example.com', with: 'sh' })).toEqual({
    error: 'links open with the default handler only',
  })
})

test('a web link the user clicks goes to the default handler and the page stays; a script’s navigation does not', async () => {
  // Long after any gesture (a test-control script counts as one, and timers inherit it for a second).
  await app!.eval(`new Promise((done) => setTimeout(() => {
    location.href = 'https://example.com/scripted'
    done(true)
  }, 1500))`)
  await app!.eval(`(() => {
    const link = Object.assign(document.createElement('a'), { href: 'https://example.com/clicked', textContent: 'link' })
    link.style.cssText = 'position:fixed;inset:0;z-index:2147483647;background:white'
    document.body.append(link)
  })()`)
  execFileSync('xdotool', ['mousemove', '400', '300', 'click', '1'])
  await eventually(() => opened() === 'https://example.com/clicked\n')
  expect(opened()).toBe('https://example.com/clicked\n')
  expect(await app!.eval('location.href')).toBe('app://localhost/')
})

test('exit ends the program with the code the page gives', async () => {
  // Not awaited: the program may end before it answers the evaluation.
  void app!.eval(`void window.__BRIVEL_HOST__.invoke('plugin:process|exit', { code: 3 })`)
  expect((await app!.ended()).code).toBe(3)
})

test('restart starts the program afresh in the same process', async () => {
  await app!.eval('window.__beforeRestart = true')
  // Not awaited: the program may start afresh before it answers the evaluation.
  void app!.eval(`void window.__BRIVEL_HOST__.invoke('plugin:process|restart')`)
  const fresh = () =>
    new Promise<boolean>((done) => {
      // A socket of the ending process may accept and never answer: give each attempt two seconds.
      const socket = connect(app!.controlSocket)
      socket.setTimeout(2000, () => socket.destroy())
      socket.on('error', () => done(false))
      socket.on('close', () => done(false))
      socket.on('data', (line) => {
        socket.destroy()
        done(line.toString().includes('"ok":true'))
      })
      socket.write(JSON.stringify({ eval: 'document.readyState === "complete" && !window.__beforeRestart' }) + '\n')
    })
  let restarted = false
  for (let attempt = 0; attempt < 30 && !restarted; attempt++) {
    restarted = await fresh()
    if (!restarted) await new Promise((wake) => setTimeout(wake, 200))
  }
  expect(restarted).toBe(true)
  expect((await app!.stop()).code).toBe(0)
  app = undefined
})
