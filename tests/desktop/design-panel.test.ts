// The design panel in the desktop program: a fill colour and a drop shadow edited in the panel are in
// the file Ctrl+S writes, and the panel's Export goes through the save dialog to a PNG of the node.
import { execFileSync } from 'node:child_process'
import { copyFileSync, mkdtempSync, readFileSync, readdirSync, realpathSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterAll, beforeAll, expect, test } from 'vitest'
import { openFigArchive } from '../../web/files/fig/open-fig-archive'
import { FIXTURES_DIR, hasFixtures } from '../../web/files/fig/test-support'
import { DesktopApp } from './desktop-app'
import { acceptSaveDialog, visibleWindows } from './save-dialog'

if (!hasFixtures) console.log(`Skipping the desktop design panel tests: ${FIXTURES_DIR} is absent`)

let dir: string
let app: DesktopApp
const STORE = 'window.zavezaDudove.getStore()'
const PANEL = 'document.querySelector(\'[data-test-id="design-panel"]\')'

beforeAll(async () => {
  dir = realpathSync(mkdtempSync(join(tmpdir(), 'brivel-design-panel-')))
  if (!hasFixtures) return
  copyFileSync(join(FIXTURES_DIR, 'fig/corners.fig'), join(dir, 'doc.fig'))
  app = await DesktopApp.launch({ cwd: dir, args: ['doc.fig'] })
  await app.until(`(() => { const t = window.zavezaDudove.getTabs(); return t.length === 1 && t[0].name === 'doc' && !t[0].isPreparing })()`)
  await app.until(`!!${PANEL}`)
})
afterAll(async () => {
  if (app) expect((await app.stop()).code).toBe(0)
  rmSync(dir, { recursive: true, force: true })
})

/** Presses keys in the program's main window. */
function pressInMain(keys: string): void {
  const [main] = visibleWindows('--name', '^Brivel Design$')
  execFileSync('xdotool', ['windowfocus', '--sync', main!])
  execFileSync('xdotool', ['key', keys])
}

/** Page code: clicks the panel's button named `label`. */
const click = (label: string) => `(() => { ${PANEL}.querySelector('button[aria-label=${JSON.stringify(label)}]').click(); return true })()`

test.skipIf(!hasFixtures)('a fill colour and a drop shadow set in the panel are in the file Ctrl+S writes', async () => {
  const [id, name] = (await app.eval(`(() => {
    const s = ${STORE}
    const node = s.graph.getChildren(s.state.currentPageId)[0]
    s.setSelectedIds(new Set([node.id]))
    return [node.id, node.name]
  })()`)) as [string, string]
  await app.until(`!!${PANEL}.querySelector('[data-section="Fill"]')`)
  if (!(await app.eval(`!!${PANEL}.querySelector('[data-test-id="fills-row"]')`))) await app.eval(click('Add fill'))
  await app.until(`!!${PANEL}.querySelector('[data-test-id="fills-row"] input')`)
  await app.eval(`(() => {
    const input = ${PANEL}.querySelector('[data-test-id="fills-row"] input')
    input.value = 'FF0000'
    input.dispatchEvent(new Event('change'))
    return true
  })()`)
  await app.eval(click('Add effect'))
  await app.until(`${STORE}.graph.getNode(${JSON.stringify(id)}).effects.length === 1`)
  pressInMain('ctrl+s')
  await app.until('!window.zavezaDudove.getTabs()[0].hasUnsavedChanges')
  const graph = await openFigArchive(new Uint8Array(readFileSync(join(dir, 'doc.fig'))), { populate: 'first-page' })
  const saved = [...graph.getAllNodes()].find((node) => node.name === name)!
  expect(saved.fills[0]).toMatchObject({ type: 'SOLID', color: { r: 1, g: 0, b: 0 } })
  expect(saved.effects).toMatchObject([{ type: 'DROP_SHADOW', offset: { x: 0, y: 4 }, radius: 4 }])
})

test.skipIf(!hasFixtures)('Export in the panel saves a PNG of the node through the save dialog', async () => {
  await app.eval(`(() => {
    const s = ${STORE}
    const node = s.graph.createNode('FRAME', s.state.currentPageId, { name: 'Badge', width: 40, height: 20, fills: [{ type: 'SOLID', color: { r: 0, g: 0, b: 1, a: 1 }, opacity: 1, visible: true }] })
    s.setSelectedIds(new Set([node.id]))
    return true
  })()`)
  await app.until(`${PANEL}.querySelector('[data-test-id="design-header"]').textContent.includes('Badge')`)
  await app.eval(click('Add export'))
  await app.until(`!!${PANEL}.querySelector('[data-test-id="export-button"]')`)
  const before = new Set(readdirSync(dir))
  await app.eval(`(() => { ${PANEL}.querySelector('[data-test-id="export-button"]').click(); return true })()`)
  await acceptSaveDialog()
  await app.until(`!${PANEL}.querySelector('[data-test-id="export-button"]').disabled`)
  const added = readdirSync(dir).filter((file) => !before.has(file))
  expect(added).toEqual(['Badge@1x.png'])
  expect(execFileSync('file', [join(dir, 'Badge@1x.png')], { encoding: 'utf8' })).toMatch(/PNG image data, 40 x 20/)
})
