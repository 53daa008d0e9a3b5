// The native menu bar of window `main`, driven with real key presses through xdotool.
import { execFileSync } from 'node:child_process'
import { mkdirSync } from 'node:fs'
import { afterEach, beforeEach, expect, test } from 'vitest'
import { DesktopApp } from './desktop-app'

let app: DesktopApp

const keys = (...names: string[]) => execFileSync('xdotool', ['key', '--delay', '60', ...names])
const typeText = (text: string) => execFileSync('xdotool', ['type', '--delay', '60', text])

function screenshot(name: string) {
  mkdirSync('test-results', { recursive: true })
  execFileSync('import', ['-window', 'root', `test-results/${name}.png`])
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
    // The page acts on each item (a new tab, an undo) and resends the check marks: let it finish, and let the
    // menu bar open, before walking it, or a loaded machine drops the arrow keys.
    await app.eval('new Promise((done) => requestAnimationFrame(() => setTimeout(done, 100)))')
    keys('F10')
    await new Promise((wake) => setTimeout(wake, 300))
    keys(...Array<string>(group).fill('Right'), 'Down')
    if (group === 2) screenshot('desktop-menu-view')
    keys('Return')
    // One step past Arrange wraps around to File.
    expect(await menuEvents(1)).toEqual([firstItems[group % firstItems.length]])
  }
})

test('Open Recent is disabled until recent files arrive; then it lists them, a separator and Clear Menu', async () => {
  // Keyboard navigation skips a disabled item: the third step lands on the item after Open Recent.
  keys('F10', 'Down', 'Down', 'Down', 'Return')
  expect(await menuEvents(1)).toEqual(['open-storage-workspace'])

  expect(await app.invoke('set_recent_files', { paths: ['/home/u/a.fig', '/b.fig'] })).toEqual({ value: null })
  keys('F10', 'Down', 'Down', 'Down', 'Right')
  screenshot('desktop-menu-open-recent')
  keys('Return')
  keys('F10', 'Down', 'Down', 'Down', 'Right', 'Down', 'Return')
  // The separator is skipped too: two steps from b.fig reach Clear Menu.
  keys('F10', 'Down', 'Down', 'Down', 'Right', 'Down', 'Down', 'Return')
  expect(await menuEvents(3)).toEqual(['open-recent:0', 'open-recent:1', 'clear-recent-files'])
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
  keys('F10', ...Array<string>(8).fill('Down'), 'Return')
  expect(await menuEvents(1)).toEqual(['autosave'])
  expect(await app.invoke('native_menu_checked', { id: 'autosave' })).toEqual({ value: false })

  // A rebuild brings every check mark back checked.
  await app.invoke('set_recent_files', { paths: [] })
  expect(await app.invoke('native_menu_checked', { id: 'snap-geometry' })).toEqual({ value: true })
})

test('keys typed into a text field of the page only type; outside a field they reach the menu', async () => {
  await app.eval(`const field = document.createElement('input')
    field.id = 'typing'
    document.body.prepend(field)
    field.focus()
    true`)
  typeText('A[]')
  keys('BackSpace')
  await app.until(`document.getElementById('typing').value === 'A['`)

  await app.eval(`document.getElementById('typing').blur(); true`)
  keys('bracketright', 'ctrl+n')
  // Events arrive in key order: had a typed key reached the menu, it would come first.
  expect(await menuEvents(2)).toEqual(['selection.bringToFront', 'new'])
})

test('a closed menu leaves no patch where it covered the page', async () => {
  // The mean brightness of a square inside where the File menu drops down.
  const menuArea = () =>
    Number(
      execFileSync('sh', ['-c', 'import -window root png:- | convert png:- -crop 160x120+20+60 +repage -format "%[fx:mean]" info:'])
        .toString()
        .trim(),
    )
  const pause = (ms: number) => new Promise((wake) => setTimeout(wake, ms))
  await app.eval('new Promise((done) => requestAnimationFrame(() => setTimeout(done, 100)))')
  const before = menuArea()
  keys('F10')
  await pause(300)
  keys('Down')
  await pause(400)
  const open = menuArea()
  keys('Escape', 'Escape')
  await pause(600)
  screenshot('desktop-menu-closed')
  expect(Math.abs(open - before)).toBeGreaterThan(0.05)
  expect(menuArea()).toBeCloseTo(before, 2)
})
