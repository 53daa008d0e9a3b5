import { execFileSync } from 'node:child_process'
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, realpathSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { afterEach, beforeEach, expect, test } from 'vitest'
import { DesktopApp } from './desktop-app'

// The workspace in the desktop window: the Home tab, documents from the command line, the recent
// documents and their thumbnail cache.

const FIXTURES = fileURLToPath(new URL('../../../shared/fixtures/fig/', import.meta.url))
const hasFixtures = existsSync(join(FIXTURES, 'corners.fig'))
if (!hasFixtures) console.log(`Skipping the desktop workspace tests that open documents: ${FIXTURES} is absent`)

let dir: string
let app: DesktopApp | undefined

beforeEach(() => {
  dir = realpathSync(mkdtempSync(join(tmpdir(), 'brivel-workspace-')))
})
afterEach(async () => {
  if (app) expect((await app.stop()).code).toBe(0)
  app = undefined
  rmSync(dir, { recursive: true, force: true })
})

interface Tab {
  name: string
  isHome: boolean
  isActive: boolean
  isPreparing: boolean
}

const tabs = () => app!.eval<Tab[]>('window.zavezaDudove.getTabs()')
const tabTexts = () => app!.eval<string[]>('[...document.querySelectorAll("[data-test-id=tab]")].map((tab) => tab.textContent.trim())')
const closeButtons = () => app!.eval<number>('document.querySelectorAll("[data-test-id=tab-close]").length')

function screenshot(name: string): void {
  mkdirSync('test-results', { recursive: true })
  execFileSync('import', ['-window', 'root', `test-results/${name}`])
}

test('the first start shows one "New tab" Home tab that cannot be closed; "+" adds a second, and both can be', async () => {
  app = await DesktopApp.launch({ cwd: dir })
  await app.until('document.querySelectorAll("[data-test-id=tab]").length === 1')
  expect(await tabs()).toEqual([expect.objectContaining({ isHome: true, isActive: true })])
  expect(await tabTexts()).toEqual(['New tab'])
  expect(await closeButtons()).toBe(0)
  await app.eval(`document.querySelector("[data-test-id=tab]").dispatchEvent(new MouseEvent('mousedown', { button: 1, bubbles: true }))`)
  await new Promise((wake) => setTimeout(wake, 300))
  expect(await tabs()).toHaveLength(1)
  await app.eval('document.querySelector("[data-test-id=tab-new]").click()')
  await app.until('document.querySelectorAll("[data-test-id=tab]").length === 2')
  expect(await tabTexts()).toEqual(['New tab', 'New tab'])
  expect(await closeButtons()).toBe(2)
  expect(await app.eval('document.activeElement?.dataset?.testId ?? null')).not.toBe('tab-new')
})

test.skipIf(!hasFixtures)('two good files and a damaged one on the command line: both open in tabs, the damaged one says so', async () => {
  copyFileSync(join(FIXTURES, 'corners.fig'), join(dir, 'corners.fig'))
  copyFileSync(join(FIXTURES, 'vector.fig'), join(dir, 'vector.fig'))
  const bytes = readFileSync(join(FIXTURES, 'corners.fig'))
  writeFileSync(join(dir, 'broken.fig'), bytes.subarray(0, bytes.length >> 1))
  app = await DesktopApp.launch({ cwd: dir, args: ['corners.fig', 'broken.fig', 'vector.fig'] })
  await app.until('(() => { const t = window.zavezaDudove.getTabs(); return t.length === 2 && t.every((tab) => !tab.isPreparing) })()', 600)
  await app.until('[...document.querySelectorAll("[data-toast-message]")].some((item) => item.textContent.includes("broken.fig"))')
  expect((await tabs()).map((tab) => tab.name)).toEqual(['corners', 'vector'])
  expect(await tabTexts()).toEqual(['corners', 'vector'])
  await app.until('document.querySelector("[data-test-id=canvas-element]")?.dataset.ready === "1"')
  await app.until('!document.querySelector("[data-test-id=canvas-loading]")')
  await new Promise((wake) => setTimeout(wake, 1000))
  screenshot('desktop-workspace-editor.png')
  // A tab is chosen on the press, as in a browser's own tab strip.
  await app.eval(`document.querySelector("[data-test-id=tab]").dispatchEvent(new MouseEvent('mousedown', { button: 0, bubbles: true }))`)
  await app.until('window.zavezaDudove.getTabs()[0].isActive && document.querySelector("[data-test-id=canvas-element]")?.dataset.ready === "1"')
  await app.until('!document.querySelector("[data-test-id=canvas-loading]")')
  await new Promise((wake) => setTimeout(wake, 1000))
  screenshot('desktop-workspace-corners.png')
})

test.skipIf(!hasFixtures)('eleven opened files leave the newest ten recent documents; clearing empties them and the thumbnail cache', async () => {
  const paths = Array.from({ length: 11 }, (_, k) => join(dir, `file-${k + 1}.fig`))
  for (const path of paths) copyFileSync(join(FIXTURES, 'corners.fig'), path)
  app = await DesktopApp.launch({ cwd: dir, args: paths })
  await app.until('(() => { const t = window.zavezaDudove.getTabs(); return t.length === 11 && t.every((tab) => !tab.isPreparing) })()', 1200)
  const recent = () => app!.eval<{ path: string }[]>('JSON.parse(localStorage.getItem("brivel-design:recent-documents") ?? "[]")')
  await app.until('JSON.parse(localStorage.getItem("brivel-design:recent-documents") ?? "[]").length === 10')
  expect((await recent()).map((entry) => entry.path)).toEqual(paths.slice(1).reverse())

  const thumbnails = join(app.profileFolder, 'data', 'app.brivel.design', 'cache', 'v1', 'recent-file-thumbnails', 'v2')
  mkdirSync(thumbnails, { recursive: true })
  writeFileSync(join(thumbnails, `${'0'.repeat(64)}.png`), 'x')
  await app.clickMenu('clear-recent-files')
  await app.until('JSON.parse(localStorage.getItem("brivel-design:recent-documents") ?? "[]").length === 0')
  for (let attempt = 0; existsSync(thumbnails) && attempt < 100; attempt++) await new Promise((wake) => setTimeout(wake, 50))
  expect(existsSync(thumbnails) ? readdirSync(thumbnails) : 'removed').toBe('removed')
})
