import { copyFileSync, existsSync, mkdtempSync, readFileSync, realpathSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { afterEach, beforeEach, expect, test } from 'vitest'
import { DesktopApp, runToExit } from './desktop-app'

// Documents named on the command line and by later launches open in tabs, one tab per file. The tab
// bar is not built yet: the tabs are read through the page's automation handle.

const FIXTURE = fileURLToPath(new URL('../../../shared/fixtures/fig/corners.fig', import.meta.url))
const hasFixture = existsSync(FIXTURE)
if (!hasFixture) console.log(`Skipping the desktop tab tests: ${FIXTURE} is absent`)

interface Tab {
  name: string
  isActive: boolean
  isPreparing: boolean
}

let dir: string
let app: DesktopApp | undefined

beforeEach(() => {
  dir = realpathSync(mkdtempSync(join(tmpdir(), 'brivel-tabs-')))
  if (!hasFixture) return
  copyFileSync(FIXTURE, join(dir, 'corners.fig'))
  const bytes = readFileSync(FIXTURE)
  writeFileSync(join(dir, 'bad.fig'), bytes.subarray(0, bytes.length >> 1))
})
afterEach(async () => {
  if (app) expect((await app.stop()).code).toBe(0)
  app = undefined
  rmSync(dir, { recursive: true, force: true })
})

const tabs = () => app!.eval<Tab[]>('window.zavezaDudove.getTabs()')
const toasts = () => app!.eval<string[]>('[...document.querySelectorAll("[data-toast-message]")].map((item) => item.textContent.trim())')

async function launchWithDocument(): Promise<void> {
  app = await DesktopApp.launch({ cwd: dir, args: ['corners.fig'] })
  await app.until('(() => { const t = window.zavezaDudove.getTabs(); return t.length === 1 && t[0].name === "corners" && !t[0].isPreparing })()')
}

test.skipIf(!hasFixture)('a file on the command line and again from a second launch is one tab', async () => {
  await launchWithDocument()
  expect((await runToExit({ cwd: dir, args: ['corners.fig'] })).code).toBe(0)
  await app!.until('window.zavezaDudove.openWithPaths().length === 2')
  await new Promise((wake) => setTimeout(wake, 500))
  expect(await tabs()).toEqual([{ name: 'corners', isHome: false, isPreparing: false, preparationProgress: null, isActive: true, hasUnsavedChanges: false, id: 'tab-1' }])
})

test.skipIf(!hasFixture)('a damaged file says it could not be opened and leaves no extra tab', async () => {
  await launchWithDocument()
  expect((await runToExit({ cwd: dir, args: ['bad.fig'] })).code).toBe(0)
  await app!.until('[...document.querySelectorAll("[data-toast-message]")].some((item) => item.textContent.includes("bad.fig"))')
  expect((await toasts()).find((text) => text.includes('bad.fig'))).toMatch(/^Could not open “bad\.fig”: .+/)
  expect((await tabs()).map((tab) => [tab.name, tab.isActive])).toEqual([['corners', true]])
})
