// Exports through the editor store end in the desktop save dialog, which proposes the export's file name; the
// dialog is answered with xdotool (Return keeps the proposed name in the folder the program started in).
import { existsSync, mkdtempSync, readFileSync, readdirSync, realpathSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterAll, beforeAll, expect, test } from 'vitest'
import { DesktopApp } from './desktop-app'
import { acceptSaveDialog } from './save-dialog'

let dir: string
let app: DesktopApp

beforeAll(async () => {
  dir = realpathSync(mkdtempSync(join(tmpdir(), 'brivel-export-')))
  app = await DesktopApp.launch({ cwd: dir })
  await app.until('(() => { try { return !!window.zavezaDudove.getStore() } catch { return false } })()')
})
afterAll(async () => {
  expect((await app.stop()).code).toBe(0)
  rmSync(dir, { recursive: true, force: true })
})

/** Adds a red frame named `name` to the current page and exports it; answers the file the dialog saved. */
async function exportNode(name: string, formatId: string, scale?: number): Promise<string> {
  const before = new Set(readdirSync(dir))
  await app.eval(`(() => {
    const store = window.zavezaDudove.getStore()
    const node = store.graph.createNode('FRAME', store.state.currentPageId, {
      name: ${JSON.stringify(name)}, width: 40, height: 20, fills: [{ type: 'SOLID', color: { r: 1, g: 0, b: 0, a: 1 }, opacity: 1, visible: true }] })
    window.__exported = store.exportTarget({ scope: 'node', nodeId: node.id }, ${JSON.stringify(formatId)}, { scale: ${scale ?? 'undefined'} })
      .then(() => 'saved', (error) => String(error))
    return null
  })()`)
  await acceptSaveDialog()
  expect(await app.eval('window.__exported')).toBe('saved')
  const added = readdirSync(dir).filter((file) => !before.has(file))
  expect(added).toHaveLength(1)
  return added[0]!
}

test.each([
  { formatId: 'png', scale: 2, fileName: 'Logo@2x.png', magic: [0x89, 0x50, 0x4e, 0x47] },
  { formatId: 'svg', scale: undefined, fileName: 'Logo.svg', magic: [0x3c, 0x3f, 0x78, 0x6d] },
  { formatId: 'pdf', scale: undefined, fileName: 'Logo.pdf', magic: [0x25, 0x50, 0x44, 0x46] },
])('a node named Logo exported as $formatId is saved as $fileName', async ({ formatId, scale, fileName, magic }) => {
  expect(await exportNode('Logo', formatId, scale)).toBe(fileName)
  expect([...readFileSync(join(dir, fileName)).subarray(0, 4)]).toEqual(magic)
})

test('a node named ../x proposes a cleaned name that stays in the folder', async () => {
  expect(await exportNode('../x', 'svg')).toBe('__x.svg')
  expect(existsSync(join(dir, '..', 'x.svg'))).toBe(false)
})
