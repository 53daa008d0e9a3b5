import { mkdtempSync, readFileSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import type { Page } from 'playwright-core'
import { expect, inject, test } from 'vitest'
import { openFigArchive } from '../../web/files/fig/open-fig-archive'
import { FIXTURES_DIR, hasFixtures } from '../../web/files/fig/test-support'
import { launchChromium } from './chromium'

// Documents in the browser build: unsaved work survives a browser that went away, and a document
// that came from elsewhere is saved as a .fig download.

const baseUrl = inject('baseUrl')
const STORE = 'window.zavezaDudove.getStore()'

async function openApp(browser: Awaited<ReturnType<typeof launchChromium>>): Promise<Page> {
  const page = await browser.context.newPage()
  await page.goto(baseUrl + '/')
  await page.getByTestId('host-kind').waitFor()
  return page
}

test('unsaved drawing is offered again after the browser went away, and restored', async () => {
  const profile = mkdtempSync(join(tmpdir(), 'brivel-recovery-'))
  try {
    const first = await launchChromium({ profile })
    const page = await openApp(first)
    await page.evaluate(`(() => { const s = ${STORE}; s.graph.createNode('RECTANGLE', s.state.currentPageId, { name: 'Drawn', width: 40, height: 30 }); return true })()`)
    // The snapshot follows 3 s after the last change.
    await page.waitForTimeout(5_000)
    await first.close()

    const second = await launchChromium({ profile })
    try {
      const again = await openApp(second)
      await again.getByRole('button', { name: 'Restore' }).click()
      await expect
        .poll(() => again.evaluate(`${STORE}.graph.getChildren(${STORE}.graph.getPages()[0].id).map((n) => n.name)`))
        .toEqual(['Drawn'])
    } finally {
      await second.close()
    }
  } finally {
    rmSync(profile, { recursive: true, force: true })
  }
})

const PEN = JSON.stringify({ children: [{ id: 'card', type: 'frame', name: 'Card', width: 120, height: 80, fill: '#3366ff' }] })

test('a .pen document from an address asks where to save; from a file it downloads as name.fig', async () => {
  const browser = await launchChromium()
  try {
    const page = await browser.context.newPage()
    await page.addInitScript(() => {
      Object.assign(window, {
        pickerCalls: 0,
        showSaveFilePicker: async () => {
          ;(window as unknown as { pickerCalls: number }).pickerCalls++
          throw new DOMException('The user aborted a request.', 'AbortError')
        },
      })
    })
    await page.route(`${baseUrl}/docs/board.pen`, (route) => route.fulfill({ body: PEN, contentType: 'application/json' }))
    await page.goto(baseUrl + '/')
    await page.getByTestId('host-kind').waitFor()
    await page.evaluate(`window.zavezaDudove.openFile('/docs/board.pen')`)
    expect(await page.evaluate(`window.zavezaDudove.getTabs().map((tab) => tab.name)`)).toEqual(['board'])
    expect(await page.evaluate(`${STORE}.saveFigFile()`)).toBe(false)
    expect(await page.evaluate('window.pickerCalls')).toBe(1)

    // As a file picked from disk has it: a download name and no writable source.
    await page.evaluate(`${STORE}.setDocumentSource('board.pen', 'pen')`)
    const download = page.waitForEvent('download')
    expect(await page.evaluate(`${STORE}.saveFigFile()`)).toBe(true)
    const file = await download
    expect(file.suggestedFilename()).toBe('board.fig')
    const graph = await openFigArchive(new Uint8Array(readFileSync((await file.path())!)), { populate: 'first-page' })
    expect(graph.getChildren(graph.getPages()[0]!.id).map((node) => node.name)).toEqual(['Card'])
  } finally {
    await browser.close()
  }
})

test('a fixture node renamed "Logo" and exported as PNG at 2× downloads Logo@2x.png at twice its size', async () => {
  const fixturePath = join(FIXTURES_DIR, 'fig/corners.fig')
  if (!hasFixtures) return console.log(`Skipping the export check: ${fixturePath} is absent`)
  const browser = await launchChromium()
  try {
    const page = await browser.context.newPage()
    // Without a save picker the export goes out as a download.
    await page.addInitScript(() => delete (window as { showSaveFilePicker?: unknown }).showSaveFilePicker)
    await page.route(`${baseUrl}/docs/corners.fig`, (route) => route.fulfill({ body: readFileSync(fixturePath) }))
    await page.goto(baseUrl + '/')
    await page.getByTestId('host-kind').waitFor()
    await page.evaluate(`window.zavezaDudove.openFile('/docs/corners.fig')`)
    const nodeId = await page.evaluate(`(() => { const s = ${STORE}; const n = s.graph.getChildren(s.graph.getPages()[0].id)[0]; s.graph.updateNode(n.id, { name: 'Logo' }); return n.id })()`)
    const exported = async (scale: number) => {
      const download = page.waitForEvent('download')
      await page.evaluate(`${STORE}.exportTarget({ scope: 'node', nodeId: ${JSON.stringify(nodeId)} }, 'png', { scale: ${scale} })`)
      const file = await download
      const png = readFileSync((await file.path())!)
      return { name: file.suggestedFilename(), width: png.readUInt32BE(16), height: png.readUInt32BE(20) }
    }
    const single = await exported(1)
    const double = await exported(2)
    expect(double.name).toBe('Logo@2x.png')
    expect([double.width, double.height]).toEqual([single.width * 2, single.height * 2])
  } finally {
    await browser.close()
  }
})
