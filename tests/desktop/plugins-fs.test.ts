// The file-system plugin and the permission policy through the real command bridge, with a throw-away
// home folder that has hidden folders, links and the automation server's connection file.
import { execFileSync } from 'node:child_process'
import { existsSync, mkdirSync, mkdtempSync, readFileSync, realpathSync, rmSync, symlinkSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterAll, beforeAll, expect, test } from 'vitest'
import { DesktopApp } from './desktop-app'

let home: string
let app: DesktopApp

beforeAll(async () => {
  home = realpathSync(mkdtempSync(join(tmpdir(), 'brivel-home-')))
  mkdirSync(join(home, 'Designs'))
  mkdirSync(join(home, '.secret'))
  mkdirSync(join(home, '.brivel-design'))
  writeFileSync(join(home, 'Designs/cover.fig'), 'HEADER--payload--THUMB')
  writeFileSync(join(home, '.secret/keys.txt'), 'secret')
  writeFileSync(join(home, '.brivel-design/mcp.json'), '{"authToken":"t0k"}')
  symlinkSync(join(home, '.secret/keys.txt'), join(home, 'Designs/keys.txt'))
  app = await DesktopApp.launch({ env: { HOME: home, XDG_DATA_HOME: join(home, '.local/share') } })
})
afterAll(async () => {
  expect((await app.stop()).code).toBe(0)
  rmSync(home, { recursive: true, force: true })
})

/** Runs page code with `host` bound to the bridge; answers {value} or {error}. */
function page<T>(body: string): Promise<{ value: T } | { error: unknown }> {
  return app.eval(`(async (host) => { ${body} })(window.__BRIVEL_HOST__).then((value) => ({ value }), (error) => ({ error }))`)
}

test('a whole file written by the page is read back as the same bytes', async () => {
  const path = join(home, 'Designs/new.fig')
  expect(await app.invoke('plugin:fs|write_file', { path, data: [0, 7, 255] })).toEqual({ value: null })
  expect(readFileSync(path)).toEqual(Buffer.from([0, 7, 255]))
  expect(await page(`return [...new Uint8Array(await host.invoke('plugin:fs|read_file', { path: ${JSON.stringify(path)} }))]`))
    .toEqual({ value: [0, 7, 255] })
})

test.each([
  ['a file in a hidden folder', 'plugin:fs|write_file', '.secret/new.txt', { data: [1] }],
  ['a link into a hidden folder', 'plugin:fs|read_file', 'Designs/keys.txt', {}],
  ['a document as text', 'plugin:fs|read_text_file', 'Designs/cover.fig', {}],
])('%s is refused with the forbidden-path text', async (_, command, relative, extra) => {
  const path = join(home, relative)
  expect(await app.invoke(command, { path, ...extra })).toEqual({ error: `forbidden path: ${path}` })
  expect(readFileSync(join(home, '.secret/keys.txt'), 'utf8')).toBe('secret')
  expect(existsSync(join(home, '.secret/new.txt'))).toBe(false)
})

test('the connection file is found and read; the application data folder is writable though hidden', async () => {
  const mcp = join(home, '.brivel-design/mcp.json')
  expect(await app.invoke('plugin:fs|exists', { path: mcp })).toEqual({ value: true })
  expect(await app.invoke('plugin:fs|read_text_file', { path: mcp })).toEqual({ value: '{"authToken":"t0k"}' })
  expect(await app.invoke('plugin:fs|mkdir', { path: 'cache/v1', baseDir: 'AppLocalData', recursive: true })).toEqual({ value: null })
  expect(await app.invoke('plugin:fs|write_file', { path: 'cache/v1/entry', baseDir: 'AppLocalData', data: [104, 105] }))
    .toEqual({ value: null })
  expect(readFileSync(join(home, '.local/share/app.brivel.design/cache/v1/entry'), 'utf8')).toBe('hi')
})

test('commands outside the policy are refused by name; the program’s own commands are not checked', async () => {
  for (const command of ['plugin:fs|rename', 'plugin:window|set_title', 'plugin:window|close'])
    expect(await app.invoke(command, { path: join(home, 'Designs/new.fig') })).toEqual({ error: `Command ${command} not allowed by ACL` })
  expect(await app.invoke('plugin:window|title')).toEqual({ error: 'Command plugin:window|title not found' })
  expect(await app.invoke('take_pending_open')).toEqual({ value: [] })
})

test('a cover thumbnail is read through a handle: open, fstat, seek, read, close', async () => {
  const path = JSON.stringify(join(home, 'Designs/cover.fig'))
  const answer = await page(`
    const rid = await host.invoke('plugin:fs|open', { path: ${path}, read: true })
    const { size } = await host.invoke('plugin:fs|fstat', { rid })
    await host.invoke('plugin:fs|seek', { rid, offset: -5, whence: 'end' })
    const tail = new TextDecoder().decode(await host.invoke('plugin:fs|read', { rid, len: 64 }))
    await host.invoke('plugin:resources|close', { rid })
    return { size, tail }`)
  expect(answer).toEqual({ value: { size: 22, tail: 'THUMB' } })
  expect((await app.invoke('plugin:fs|stat', { path: join(home, 'Designs/cover.fig') })) as { value: { size: number } })
    .toMatchObject({ value: { size: 22, isFile: true } })
})

test('a file replaced atomically by another program raises one modification event', async () => {
  const path = join(home, 'Designs/cover.fig')
  await page(`
    window.__watchEvents = []
    host.listen('fs-watch', (event) => window.__watchEvents.push(event))
    window.__watchId = await host.invoke('plugin:fs|watch', { path: ${JSON.stringify(path)}, delayMs: 500 })`)
  execFileSync('sh', ['-c', 'printf replaced > .cover.fig.new && mv .cover.fig.new cover.fig'], { cwd: join(home, 'Designs') })
  await app.until('window.__watchEvents.length > 0')
  // Twice the delay more: a second report would have come by now.
  await new Promise((wake) => setTimeout(wake, 1000))
  const events = await app.eval<unknown[]>('window.__watchEvents')
  const id = await app.eval<number>('window.__watchId')
  expect(events).toEqual([{ id, paths: [path], type: { modify: { kind: 'any' } } }])
  expect(await app.invoke('plugin:fs|unwatch', { id })).toEqual({ value: null })
})
