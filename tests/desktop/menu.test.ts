// The native menu bar of window `main`, driven with real key presses through xdotool.
import { execFileSync, spawnSync } from 'node:child_process'
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterEach, beforeEach, expect, test } from 'vitest'
import { DesktopApp } from './desktop-app'
import { visibleWindows } from './save-dialog'

let app: DesktopApp

const keys = (...names: string[]) => execFileSync('xdotool', ['key', '--delay', '60', ...names])
const typeText = (text: string) => execFileSync('xdotool', ['type', '--delay', '60', text])

function screenshot(name: string) {
  mkdirSync('test-results', { recursive: true })
  execFileSync('import', ['-window', 'root', `test-results/${name}.png`])
}

/**
 * Opens the menu bar with F10 once the page is idle and the menu is open. The page acts on each item (a new tab,
 * an undo) and resends the check marks: walking the bar before that settles, or before it opens, loses keys on a
 * loaded machine.
 */
async function openMenuBar() {
  await app.eval('new Promise((done) => requestAnimationFrame(() => setTimeout(done, 100)))')
  // The menu of the last walk must be gone first, or its window would pass for the new one.
  await untilPopups((popups) => popups.length === 0, 'the last menu never closed')
  keys('F10')
  // GTK maps the menu's window as it grabs the keyboard: keys sent before then go to the page.
  await untilPopups((popups) => popups.length > 0, 'F10 opened no menu')
  await new Promise((wake) => setTimeout(wake, 100))
}

/** Waits until the program's visible windows other than the main one satisfy `done`. */
async function untilPopups(done: (popups: string[]) => boolean, failure: string) {
  const main = visibleWindows('--name', '^Brivel Design$')
  for (let attempt = 0; attempt < 100; attempt++) {
    if (done(visibleWindows('--class', '.').filter((id) => !main.includes(id)))) return
    await new Promise((wake) => setTimeout(wake, 50))
  }
  throw new Error(failure)
}

/** Walks the menu bar: F10, then `path`. */
async function menuPath(...path: string[]) {
  await openMenuBar()
  keys(...path)
}

/** Waits for the next menu-events and answers every one received since the last call. */
async function menuEvents(count: number): Promise<string[]> {
  await app.until(`window.__menuEvents.length >= ${count}`)
  return app.eval<string[]>('window.__menuEvents.splice(0)')
}

beforeEach(async () => {
  app = await DesktopApp.launch()
  const [window] = execFileSync('xdotool', ['search', '--onlyvisible', '--name', '^Brivel Design$'])
    .toString()
    .trim()
    .split('\n')
  execFileSync('xdotool', ['windowfocus', '--sync', window!])
  await app.eval(`window.__menuEvents = []
    window.__BRIVEL_HOST__.listen('menu-event', (id) => window.__menuEvents.push(id))
    true`)
})
afterEach(async () => {
  expect((await app.stop()).code).toBe(0)
})

test('the menu bar holds File, Edit, View, Object, Text and Arrange, in this order', async () => {
  const firstItems = ['new', 'edit.undo', 'view.zoom100', 'selection.group', 'text.bold', 'selection.wrapInAutoLayout']
  for (let group = 0; group <= firstItems.length; group++) {
    await openMenuBar()
    keys(...Array<string>(group).fill('Right'), 'Down')
    if (group === 2) screenshot('desktop-menu-view')
    keys('Return')
    // One step past Arrange wraps around to File.
    expect(await menuEvents(1)).toEqual([firstItems[group % firstItems.length]])
  }
})

test('Open Recent is disabled until recent files arrive; then it lists them, a separator and Clear Menu', async () => {
  // Keyboard navigation skips a disabled item: the third step lands on the item after Open Recent.
  await menuPath('Down', 'Down', 'Down', 'Return')
  expect(await menuEvents(1)).toEqual(['open-storage-workspace'])

  expect(await app.invoke('set_recent_files', { paths: ['/home/u/a.fig', '/b.fig'] })).toEqual({ value: null })
  await menuPath('Down', 'Down', 'Down', 'Right')
  screenshot('desktop-menu-open-recent')
  keys('Return')
  expect(await menuEvents(1)).toEqual(['open-recent:0'])
  await menuPath('Down', 'Down', 'Down', 'Right', 'Down', 'Return')
  expect(await menuEvents(1)).toEqual(['open-recent:1'])
  // The separator is skipped too: two steps from b.fig reach Clear Menu.
  await menuPath('Down', 'Down', 'Down', 'Right', 'Down', 'Down', 'Return')
  expect(await menuEvents(1)).toEqual(['clear-recent-files'])
})

test('check marks: exact errors, no echo when the page sets one, a toggle when the user picks one', async () => {
  const cases: [string, object, string][] = [
    ['native_menu_checked', { id: 'zoom-in' }, 'Menu item is not checkable: zoom-in'],
    ['native_menu_checked', { id: 'open-recent' }, 'Menu item is not checkable: open-recent'],
    ['native_menu_checked', { id: 'export-selection' }, 'Menu item not found: export-selection'],
    ['set_native_menu_checked', { id: 'nope', checked: true }, 'Menu item not found: nope'],
    [
      'set_native_menu_checked',
      { id: 'autosave' },
      'invalid args `checked` for command `set_native_menu_checked`: command set_native_menu_checked missing required key checked',
    ],
  ]
  for (const [command, args, error] of cases) expect(await app.invoke(command, args)).toEqual({ error })

  expect(await app.invoke('native_menu_checked', { id: 'snap-geometry' })).toEqual({ value: true })
  expect(await app.invoke('set_native_menu_checked', { id: 'snap-geometry', checked: false })).toEqual({ value: null })
  expect(await app.invoke('native_menu_checked', { id: 'snap-geometry' })).toEqual({ value: false })

  // Autosave is the eighth selectable entry of File; picking it reports its id and clears its mark.
  await menuPath(...Array<string>(8).fill('Down'), 'Return')
  expect(await menuEvents(1)).toEqual(['autosave'])
  expect(await app.invoke('native_menu_checked', { id: 'autosave' })).toEqual({ value: false })

  // A rebuild brings every check mark back checked.
  await app.invoke('set_recent_files', { paths: [] })
  expect(await app.invoke('native_menu_checked', { id: 'snap-geometry' })).toEqual({ value: true })
})

test('keys typed into a text field of the page only type; outside a field a key acts once', async () => {
  // The Home screen's search field.
  const field = `document.querySelector('input[name=file-search]')`
  await app.until(field)
  await app.eval(`${field}.focus(); true`)
  typeText('A[]')
  keys('BackSpace')
  await app.until(`${field}.value === 'A['`)
  await app.eval('new Promise((done) => setTimeout(done, 500))')
  expect(await app.eval<string[]>('window.__menuEvents.splice(0)')).toEqual([])

  // The page binds Ctrl+N itself; the menu's accelerator must not open a second tab.
  const tabs = () => app.eval<number>('window.zavezaDudove.getTabs().length')
  const before = await tabs()
  await app.eval(`${field}.blur(); true`)
  keys('ctrl+n')
  await app.until(`window.zavezaDudove.getTabs().length === ${before + 1}`)
  await app.eval('new Promise((done) => setTimeout(done, 500))')
  expect(await tabs()).toBe(before + 1)
})

test('a closed menu leaves no patch where it covered the page', async () => {
  // The square inside where the File menu drops down, captured to a file; `differing` counts the
  // pixels of two captures that differ by more than a little.
  const captureDir = mkdtempSync(join(tmpdir(), 'brivel-menu-area-'))
  let captures = 0
  const capture = () => {
    const file = join(captureDir, `${captures++}.png`)
    execFileSync('sh', ['-c', `import -window root png:- | convert png:- -crop 160x120+20+60 +repage ${file}`])
    return file
  }
  const differing = (a: string, b: string) => {
    const result = spawnSync('compare', ['-metric', 'AE', '-fuzz', '5%', a, b, 'null:'], { encoding: 'utf8' })
    return Number(result.stderr.trim())
  }
  const pause = (ms: number) => new Promise((wake) => setTimeout(wake, ms))
  // A loaded machine may take seconds to paint, or to show or hide a menu.
  const settles = async (done: (file: string) => boolean) => {
    for (let attempt = 0; attempt < 100; attempt++) {
      if (done(capture())) return true
      await pause(100)
    }
    return false
  }
  // The Home search field takes the focus once it mounts; its focus ring is no patch, so nothing keeps the focus.
  await app.eval('document.activeElement?.blur(); true')
  // The page has drawn itself once the square stays the same over three captures in a row.
  await app.eval('new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 300))))')
  let previous = capture()
  let unchanged = 0
  expect(await settles((file) => (differing(file, previous) === 0 ? ++unchanged : ((unchanged = 0), (previous = file), 0)) >= 2)).toBe(true)
  const before = previous
  await openMenuBar()
  keys('Down')
  expect(await settles((file) => differing(file, before) > 1000)).toBe(true)
  keys('Escape', 'Escape')
  expect(await settles((file) => differing(file, before) < 20)).toBe(true)
  screenshot('desktop-menu-closed')
  rmSync(captureDir, { recursive: true, force: true })
})
