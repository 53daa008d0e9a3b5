import { mkdirSync, mkdtempSync, realpathSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterEach, beforeEach, expect, test } from 'vitest'
import { DesktopApp, runToExit } from './desktop-app'

let dir: string
let app: DesktopApp | undefined

beforeEach(() => {
  dir = realpathSync(mkdtempSync(join(tmpdir(), 'brivel-open-')))
  for (const name of ['notes.txt', 'a.fig', 'B.FIG', 'c d.pen', 'later.fig']) writeFileSync(join(dir, name), 'x')
  mkdirSync(join(dir, 'dir.fig'))
})
afterEach(async () => {
  if (app) expect((await app.stop()).code).toBe(0)
  app = undefined
  rmSync(dir, { recursive: true, force: true })
})

test('the command line queues exactly the .fig and .pen files, canonical and in order', async () => {
  app = await DesktopApp.launch({
    cwd: dir,
    args: ['--x', 'notes.txt', 'a.fig', 'B.FIG', `file://localhost${dir}/c%20d.pen`, 'dir.fig/'],
  })
  await app.until('window.zavezaDudove.openWithPaths().length === 3')
  expect(await app.listedPaths()).toEqual([join(dir, 'a.fig'), join(dir, 'B.FIG'), join(dir, 'c d.pen')])
})

test('a second launch forwards its document to the running window, which asks for focus', async () => {
  app = await DesktopApp.launch({ cwd: dir })
  const before = await app.window()
  expect(await app.listedPaths()).toEqual([])

  const second = await runToExit({ cwd: dir, args: ['later.fig'] })
  expect(second.code).toBe(0)
  await app.until('window.zavezaDudove.openWithPaths().length === 1')
  expect(await app.listedPaths()).toEqual([join(dir, 'later.fig')])
  expect((await app.window()).focusRequests).toBe(before.focusRequests + 1)
})

test('a second launch without documents sends nothing and leaves the focus alone', async () => {
  app = await DesktopApp.launch({ cwd: dir })
  await app.eval(`window.__events = 0; window.__BRIVEL_HOST__.listen('open-associated-files', () => window.__events++)`)
  const before = await app.window()

  expect((await runToExit({ cwd: dir, args: ['notes.txt', '--flag'] })).code).toBe(0)
  // A later forwarded document proves the first launch was handled before it.
  expect((await runToExit({ cwd: dir, args: ['a.fig'] })).code).toBe(0)
  // The page lists a path once it has taken it from the host's queue, after the event.
  await app.until('window.__events === 1 && window.zavezaDudove.openWithPaths().length > 0')
  expect(await app.listedPaths()).toEqual([join(dir, 'a.fig')])
  expect((await app.window()).focusRequests).toBe(before.focusRequests + 1)
})
