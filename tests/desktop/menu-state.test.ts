// What the native menu shows and does as the page's state changes: check marks after a rebuild and
// per document, keys typed in the window, and saving through the keyboard.
import { execFileSync } from 'node:child_process'
import { copyFileSync, mkdtempSync, readFileSync, realpathSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterEach, beforeEach, expect, test } from 'vitest'
import { openFigArchive } from '../../web/files/fig/open-fig-archive'
import { FIXTURES_DIR, hasFixtures } from '../../web/files/fig/test-support'
import { DesktopApp } from './desktop-app'
import { visibleWindows } from './save-dialog'

const STORE = 'window.zavezaDudove.getStore()'
const keys = (...names: string[]) => execFileSync('xdotool', ['key', '--delay', '60', ...names])
const checked = async (id: string) => ((await app.invoke('native_menu_checked', { id })) as { value: boolean }).value
const tabCount = () => app.eval<number>('window.zavezaDudove.getTabs().length')
/** Page code: a new rectangle on the current page, made as the Rectangle tool makes it (one undo step). */
const drawRectangle = `(() => { const s = ${STORE}; const id = s.shapes.createShape('RECTANGLE', 40, 40, 100, 80); s.select([id]); return id })()`
const pause = (ms: number) => new Promise((wake) => setTimeout(wake, ms))

/** File › Open, answered in the file dialog: given the keyboard, its location field (Ctrl+L) takes the path. */
async function openThroughMenu(path: string) {
  const main = visibleWindows('--name', '^Brivel Design$')
  await app.clickMenu('open')
  let dialog: string | undefined
  for (let attempt = 0; attempt < 100 && !dialog; attempt++) {
    dialog = visibleWindows('--class', 'brivel').find((id) => !main.includes(id))
    if (!dialog) await pause(100)
  }
  if (!dialog) throw new Error('no open dialog appeared')
  await pause(300)
  // Keys typed before the dialog has the keyboard would start a search in its file list instead.
  execFileSync('xdotool', ['windowfocus', '--sync', dialog])
  keys('ctrl+l')
  execFileSync('xdotool', ['type', '--delay', '30', path])
  await pause(300)
  keys('Return')
}
const exists = (id: string) => app.eval<boolean>(`!!${STORE}.graph.getNode(${JSON.stringify(id)})`)

let app: DesktopApp
let dir: string

beforeEach(async () => {
  dir = realpathSync(mkdtempSync(join(tmpdir(), 'brivel-menu-state-')))
  if (hasFixtures) copyFileSync(join(FIXTURES_DIR, 'fig/corners.fig'), join(dir, 'doc.fig'))
  app = await DesktopApp.launch({ cwd: dir, args: hasFixtures ? ['doc.fig'] : [] })
  const [window] = execFileSync('xdotool', ['search', '--onlyvisible', '--name', 'Brivel Design']).toString().trim().split('\n')
  execFileSync('xdotool', ['windowfocus', '--sync', window!])
  if (hasFixtures) await app.until(`window.zavezaDudove.getTabs().some((t) => t.name === 'doc' && !t.isPreparing)`)
})
afterEach(async () => {
  await app.stop()
  rmSync(dir, { recursive: true, force: true })
})

test.skipIf(!hasFixtures)('Snap to Pixel Grid turned off stays off when opening a file rebuilds the menu', async () => {
  await app.clickMenu('snap-pixel-grid')
  await app.until(`JSON.parse(localStorage.getItem('brivel-design:preferences:v1') ?? '{}').editing?.snapping?.pixelGrid === false`)
  copyFileSync(join(dir, 'doc.fig'), join(dir, 'other.fig'))
  await openThroughMenu(join(dir, 'other.fig'))
  await app.until(`window.zavezaDudove.getTabs().some((t) => t.name === 'other' && !t.isPreparing)`, 1200)
  await pause(300)
  expect([await checked('snap-pixel-grid'), await checked('snap-geometry'), await checked('snap-objects')]).toEqual([false, true, true])
})

test('Autosave reads unchecked for a new document; clicking it turns the document\'s autosave on', async () => {
  keys('ctrl+n')
  await app.until(`window.zavezaDudove.getStore().state.autosaveEnabled === false`)
  await pause(300)
  expect(await checked('autosave')).toBe(false)
  await app.clickMenu('autosave')
  await app.until(`${STORE}.state.autosaveEnabled === true`)
  expect(await checked('autosave')).toBe(true)
})

test.skipIf(!hasFixtures)('Backspace in a text field of the page deletes no layer; Ctrl+Z in the window undoes the canvas edit', async () => {
  const id = await app.eval<string>(drawRectangle)
  await app.eval(`(() => { const field = document.createElement('input'); field.id = 'typing'; document.body.prepend(field); field.focus(); return true })()`)
  keys('x', 'BackSpace', 'Delete')
  await pause(300)
  expect(await exists(id)).toBe(true)
  await app.eval(`(() => { document.getElementById('typing').remove(); document.activeElement?.blur(); return true })()`)
  keys('ctrl+z')
  await app.until(`!${STORE}.graph.getNode(${JSON.stringify(id)})`)
})

test.skipIf(!hasFixtures)('an edit saved with Ctrl+S reads back from the file; opening the same path adds no tab', async () => {
  await app.eval(`(() => { const s = ${STORE}; const n = s.graph.getChildren(s.graph.getPages()[0].id)[0]; s.graph.updateNode(n.id, { name: 'Saved by key' }); return true })()`)
  await app.until(`window.zavezaDudove.getTabs()[0].hasUnsavedChanges`)
  keys('ctrl+s')
  await app.until(`!window.zavezaDudove.getTabs()[0].hasUnsavedChanges`)
  const graph = await openFigArchive(new Uint8Array(readFileSync(join(dir, 'doc.fig'))), { populate: 'first-page' })
  expect(graph.getChildren(graph.getPages()[0]!.id)[0]!.name).toBe('Saved by key')
  const before = await tabCount()
  await openThroughMenu(join(dir, 'doc.fig'))
  await pause(2_000)
  expect(await tabCount()).toBe(before)
})
