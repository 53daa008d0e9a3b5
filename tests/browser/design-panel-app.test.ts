// The design panel in the running app: an export through the panel, and a hue drag in the colour picker.
import { readFile } from 'node:fs/promises'
import { expect, test } from 'vitest'
import type { Page } from 'playwright-core'
import { openApp, useChromium } from './app-page'

const browser = useChromium()
const STORE = 'window.zavezaDudove.getStore()'

async function openDocument(): Promise<Page> {
  // Without the save picker an export is a download, which the test can catch.
  const page = await openApp(browser(), '/', (opened) => opened.addInitScript(() => delete (window as { showSaveFilePicker?: unknown }).showSaveFilePicker))
  await expect.poll(() => page.locator('[data-test-id="canvas-element"]').getAttribute('data-ready'), { timeout: 30_000 }).toBe('1')
  return page
}

/** A selected 80 × 60 rectangle filled with `color`; answers its id. */
function addRectangle(page: Page, color: { r: number; g: number; b: number }): Promise<string> {
  return page.evaluate(`(() => {
    const store = ${STORE}
    const { id } = store.graph.createNode('RECTANGLE', store.state.currentPageId, {
      x: 20, y: 20, width: 80, height: 60, fills: [{ type: 'SOLID', color: { ...${JSON.stringify(color)}, a: 1 }, opacity: 1, visible: true }],
    })
    store.setSelectedIds(new Set([id]))
    return id
  })()`)
}

const panel = (page: Page) => page.locator('[data-test-id="design-panel"]')

test('Export in the panel downloads a PNG of the node at the setting’s scale', async () => {
  const page = await openDocument()
  await addRectangle(page, { r: 0.2, g: 0.4, b: 0.9 })
  await panel(page).getByRole('button', { name: 'Add export' }).click()
  const scale = panel(page).locator('[data-test-id="export-scale"]')
  await scale.fill('2x')
  await scale.press('Enter')
  const [download] = await Promise.all([page.waitForEvent('download'), panel(page).locator('[data-test-id="export-button"]').click()])
  expect(download.suggestedFilename()).toMatch(/\.png$/)
  const bytes = await readFile((await download.path())!)
  expect([...bytes.subarray(1, 4)].map((byte) => String.fromCharCode(byte)).join('')).toBe('PNG')
  // The IHDR chunk: width and height, big-endian, at bytes 16 and 20.
  expect([bytes.readUInt32BE(16), bytes.readUInt32BE(20)]).toEqual([160, 120])
  await page.close()
})

test('dragging the HSB hue of a black fill gives saturation and brightness 100, and closing the picker records one step', async () => {
  const page = await openDocument()
  const id = await addRectangle(page, { r: 0, g: 0, b: 0 })
  const steps = () => page.evaluate(`${STORE}.undo.undoStack.length`) as Promise<number>
  const before = await steps()
  await panel(page).locator('[data-test-id="fill-swatch"]').click()
  await page.getByRole('combobox', { name: 'Color format' }).click()
  await page.getByRole('option', { name: 'HSB' }).click()
  const track = (await page.locator('[data-channel="Hue"]').first().boundingBox())!
  await page.mouse.move(track.x + 2, track.y + track.height / 2)
  await page.mouse.down()
  await page.mouse.move(track.x + track.width / 2, track.y + track.height / 2, { steps: 5 })
  await page.mouse.up()
  const fields = page.locator('[data-test-id="hsb-fields"]')
  await expect.poll(() => fields.getByRole('spinbutton', { name: 'Saturation' }).getAttribute('aria-valuenow')).toBe('100')
  expect(await fields.getByRole('spinbutton', { name: 'Brightness' }).getAttribute('aria-valuenow')).toBe('100')
  expect(await steps()).toBe(before)
  await panel(page).locator('[data-test-id="design-header"]').click()
  await expect.poll(() => page.locator('[data-test-id="color-picker-panel"]').count()).toBe(0)
  expect(await steps()).toBe(before + 1)
  const color = (await page.evaluate(`${STORE}.graph.getNode(${JSON.stringify(id)}).fills[0].color`)) as { r: number; g: number; b: number }
  expect(Math.max(color.r, color.g, color.b)).toBe(1)
  await page.close()
})
