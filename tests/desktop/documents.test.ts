import { copyFileSync, mkdtempSync, readFileSync, realpathSync, rmSync, statSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterEach, beforeEach, expect, test } from 'vitest'
import { openFigArchive } from '../../web/files/fig/open-fig-archive'
import { FIXTURES_DIR, hasFixtures } from '../../web/files/fig/test-support'
import { DesktopApp, runToExit } from './desktop-app'

// A document opened from the command line is saved back atomically, follows changes other programs
// make to its file unless it holds unsaved work, and unsaved work survives a killed program. The
// canvas and the tab bar are not built yet: the page is driven through its automation handle.

if (!hasFixtures) console.log(`Skipping the desktop document tests: ${FIXTURES_DIR} is absent`)

let dir: string
let apps: DesktopApp[] = []

beforeEach(() => {
  dir = realpathSync(mkdtempSync(join(tmpdir(), 'brivel-documents-')))
  if (hasFixtures) copyFileSync(join(FIXTURES_DIR, 'fig/corners.fig'), join(dir, 'doc.fig'))
})
afterEach(async () => {
  for (const app of apps) await app.stop().catch(() => undefined)
  apps = []
  rmSync(dir, { recursive: true, force: true })
})

async function launch(options: Parameters<typeof DesktopApp.launch>[0] = {}): Promise<DesktopApp> {
  const app = await DesktopApp.launch({ cwd: dir, ...options })
  apps.push(app)
  return app
}

const STORE = 'window.zavezaDudove.getStore()'
const ready = (name: string) =>
  `(() => { const t = window.zavezaDudove.getTabs(); return t.length === 1 && t[0].name === ${JSON.stringify(name)} && !t[0].isPreparing })()`
/** Page code: the names of the first page's top-level nodes. */
const topNames = `(() => { const s = ${STORE}; return s.graph.getChildren(s.graph.getPages()[0].id).map((n) => n.name) })()`
/** Page code: renames the first top-level node of the first page, as an edit of the user. */
const renameFirst = (name: string) =>
  `(() => { const s = ${STORE}; const n = s.graph.getChildren(s.graph.getPages()[0].id)[0]; s.graph.updateNode(n.id, { name: ${JSON.stringify(name)} }); return true })()`
const toastTexts = '[...document.querySelectorAll("[data-toast-message]")].map((item) => item.textContent.trim())'

async function openDoc(): Promise<DesktopApp> {
  const app = await launch({ args: ['doc.fig'] })
  await app.until(ready('doc'))
  return app
}

test.skipIf(!hasFixtures)('a save writes the file back without reloading it, and a second launch adds no tab', async () => {
  const app = await openDoc()
  const path = join(dir, 'doc.fig')
  const before = statSync(path).mtimeMs
  await new Promise((wake) => setTimeout(wake, 20))
  await app.eval(renameFirst('Saved name'))
  await app.eval(`window.__graphBefore = ${STORE}.graph; true`)
  expect(await app.eval(`${STORE}.saveFigFile()`)).toBe(true)
  expect(statSync(path).mtimeMs).not.toBe(before)
  expect(await app.eval('window.zavezaDudove.getTabs()[0].hasUnsavedChanges')).toBe(false)
  await new Promise((wake) => setTimeout(wake, 2_500))
  expect(await app.eval(`${STORE}.graph === window.__graphBefore`)).toBe(true)
  const graph = await openFigArchive(new Uint8Array(readFileSync(path)), { populate: 'first-page' })
  expect(graph.getChildren(graph.getPages()[0]!.id)[0]!.name).toBe('Saved name')
  expect((await runToExit({ cwd: dir, args: ['doc.fig'] })).code).toBe(0)
  await new Promise((wake) => setTimeout(wake, 1_000))
  expect(await app.eval('window.zavezaDudove.getTabs().length')).toBe(1)
})

test.skipIf(!hasFixtures)('a change by another program reloads the document; with unsaved work it warns and keeps the edit', async () => {
  const app = await openDoc()
  const other = await openFigArchive(new Uint8Array(readFileSync(join(FIXTURES_DIR, 'fig/stacks_wrap.fig'))), { populate: 'first-page' })
  const otherNames = other.getChildren(other.getPages()[0]!.id).map((node) => node.name)
  copyFileSync(join(FIXTURES_DIR, 'fig/stacks_wrap.fig'), join(dir, 'doc.fig'))
  // The file is watched every second or so; how fast it reloads is no part of this check.
  await app.until(`JSON.stringify(${topNames}) === ${JSON.stringify(JSON.stringify(otherNames))}`, 400)
  // Let the copy's last change notices pass before editing.
  await new Promise((wake) => setTimeout(wake, 1_500))
  await app.until('!window.zavezaDudove.getTabs()[0].isPreparing', 1200)

  await app.eval(renameFirst('My edit'))
  copyFileSync(join(FIXTURES_DIR, 'fig/corners.fig'), join(dir, 'doc.fig'))
  await app.until(`${toastTexts}.some((text) => text.includes('changed on disk'))`)
  expect((await app.eval<string[]>(topNames))[0]).toBe('My edit')
  expect(await app.eval('window.zavezaDudove.getTabs()[0].hasUnsavedChanges')).toBe(true)
})

async function restoreAfterKill(app: DesktopApp, check: string): Promise<void> {
  // The snapshot follows 3 s after the last change; on a loaded machine writing it takes longer, so the kill waits
  // until it is written. (Polling the database from the page here would open a second connection to it, which is
  // no part of what is tested.)
  await new Promise((wake) => setTimeout(wake, 3_500))
  await app.eval(`${STORE}.persistRecoveryNow().then(() => true)`)
  await app.kill()
  apps = apps.filter((entry) => entry !== app)
  const again = await launch({ profile: app.profileFolder })
  // The recovery dialog lists the snapshot; its row's Restore brings it back.
  const restore = `[...document.querySelectorAll("[data-testid=recovery-snapshots] li button")].find((b) => b.textContent.trim() === "Restore")`
  await again.until(restore)
  await again.eval(`${restore}.click(); true`)
  await again.until(check)
}

test.skipIf(!hasFixtures)('a killed program offers the unsaved drawing of a new document again and restores it', async () => {
  const app = await launch()
  await app.eval(`(() => { const s = ${STORE}; s.graph.createNode('RECTANGLE', s.state.currentPageId, { name: 'Drawn', width: 40, height: 30 }); return true })()`)
  await restoreAfterKill(app, `${STORE}.graph.getChildren(${STORE}.graph.getPages()[0].id).some((n) => n.name === 'Drawn')`)
})

test.skipIf(!hasFixtures)('a killed program offers the unsaved edit of a document opened from a file again', async () => {
  const app = await openDoc()
  await app.eval(renameFirst('Unsaved edit'))
  await restoreAfterKill(app, `(${topNames})[0] === 'Unsaved edit'`)
})

test.skipIf(!hasFixtures)('closing the window with unsaved work asks first; Cancel keeps it open', async () => {
  const app = await openDoc()
  await app.eval(renameFirst('Unsaved edit'))
  await new Promise((wake) => setTimeout(wake, 300))
  await app.requestClose()
  await app.until('!!document.querySelector("[data-testid=unsaved-cancel]")')
  await app.eval('document.querySelector("[data-testid=unsaved-cancel]").click(); true')
  await new Promise((wake) => setTimeout(wake, 500))
  expect((await app.window()).title).toBe('Brivel Design')
  await app.requestClose()
  await app.until('!!document.querySelector("[data-testid=unsaved-discard]")')
  // The window closes before this click's answer could come back.
  void app.eval('document.querySelector("[data-testid=unsaved-discard]").click(); true').catch(() => undefined)
  expect((await app.ended()).code).toBe(0)
  apps = []
})

test('an HTML file says why it cannot be opened yet, and leaves no extra tab', async () => {
  const app = await launch()
  const message = await app.eval(`window.zavezaDudove.openFile('/index.html').then(() => 'opened', (error) => error.message)`)
  expect(message).toBe('Opening HTML files is not available yet')
  // The Home tab was taken for the open and stays, as a reused tab does after a failed open.
  expect(await app.eval('window.zavezaDudove.getTabs().length')).toBe(1)
})
