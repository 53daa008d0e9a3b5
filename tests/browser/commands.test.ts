// The palette, the command keys and the opacity digits in the running app.
import { expect, test } from 'vitest'
import type { Page } from 'playwright-core'
import { openApp, useChromium } from './app-page'

const browser = useChromium()

type Store = {
  graph: { createNode(type: string, parentId: string, fields: object): { id: string } }
  state: { currentPageId: string }
  setSelectedIds(ids: Set<string>): void
}

async function openDocument(): Promise<Page> {
  // Without the save picker an export is a download, which the test can catch.
  const page = await openApp(browser(), '/', (opened) => opened.addInitScript(() => delete (window as { showSaveFilePicker?: unknown }).showSaveFilePicker))
  await expect.poll(() => page.locator('[data-test-id="canvas-element"]').getAttribute('data-ready'), { timeout: 30_000 }).toBe('1')
  return page
}

/** Adds a selected rectangle and answers its id. */
function addSelectedRectangle(page: Page): Promise<string> {
  return page.evaluate(() => {
    const store = (window.zavezaDudove as unknown as { getStore(): Store }).getStore()
    const { id } = store.graph.createNode('RECTANGLE', store.state.currentPageId, { x: 20, y: 20, width: 80, height: 60 })
    store.setSelectedIds(new Set([id]))
    return id
  })
}

const STORE = 'window.zavezaDudove.getStore()'

test('Ctrl+K opens the palette; "png" lists Export selection as PNG first, which downloads and closes it', async () => {
  const page = await openDocument()
  await page.keyboard.press('Control+Shift+K')
  expect(await page.locator('[data-test-id="command-palette-search"]').count()).toBe(0)
  await page.keyboard.press('Control+K')
  const search = page.locator('[data-test-id="command-palette-search"]')
  await search.waitFor()
  expect(await page.getByRole('option').first().textContent()).toContain('New')
  await page.keyboard.press('Escape')
  await addSelectedRectangle(page)
  await page.keyboard.press('Control+K')
  await search.fill('png')
  const first = page.getByRole('option').first()
  expect((await first.textContent())?.trim()).toBe('Export selection as PNG')
  const [download] = await Promise.all([page.waitForEvent('download'), first.click()])
  expect(download.suggestedFilename()).toMatch(/\.png$/)
  await expect.poll(() => search.count()).toBe(0)
  await page.close()
})

test('opacity digits, Shift+H against H, and Space for the hand', async () => {
  const page = await openDocument()
  const id = await addSelectedRectangle(page)
  const opacity = () => page.evaluate(`${STORE}.graph.getNode(${JSON.stringify(id)}).opacity`)
  const tool = () => page.evaluate(`${STORE}.state.activeTool`)
  await page.keyboard.press('5')
  expect(await opacity()).toBe(0.5)
  await page.waitForTimeout(900)
  await page.keyboard.press('5')
  await page.keyboard.press('5')
  expect(await opacity()).toBe(0.55)
  await page.keyboard.press('Control+Z')
  expect(await opacity()).toBe(0.5)
  await page.waitForTimeout(900)
  await page.keyboard.press('0')
  expect(await opacity()).toBe(1)
  await page.keyboard.press('Shift+H')
  expect(await tool()).toBe('SELECT')
  await page.keyboard.press('r')
  await page.keyboard.down('Space')
  expect(await tool()).toBe('HAND')
  await page.keyboard.up('Space')
  expect(await tool()).toBe('RECTANGLE')
  await page.keyboard.press('h')
  expect(await tool()).toBe('HAND')
  await page.close()
})

test('the in-app menus: View holds Language with nine locales; Use as mask masks the lower sibling; Move to page needs a second page', async () => {
  const page = await openDocument()
  await page.getByRole('menuitem', { name: 'View' }).click()
  expect(await page.locator('[data-menu-id="open-recent"], [data-menu-id="dev-tools"]').count()).toBe(0)
  await page.getByRole('menuitem', { name: 'Language' }).click()
  expect(await page.getByRole('menuitemcheckbox').filter({ hasText: /English|Deutsch|日本語/ }).count()).toBe(3)
  expect(await page.locator('[role="menu"]').last().getByRole('menuitemcheckbox').count()).toBe(9)
  await page.keyboard.press('Escape')
  await page.keyboard.press('Escape')

  const [lower, upper] = await page.evaluate(() => {
    const store = (window.zavezaDudove as unknown as { getStore(): Store }).getStore()
    const ids = [0, 1].map((k) => store.graph.createNode('RECTANGLE', store.state.currentPageId, { x: k * 50, width: 40, height: 40 }).id)
    store.setSelectedIds(new Set([...ids].reverse()))
    return ids
  })
  const openObject = () => page.getByRole('menuitem', { name: 'Object' }).click()
  await openObject()
  expect(await page.getByRole('menuitem', { name: 'Move to page' }).count()).toBe(0)
  await page.getByRole('menuitem', { name: 'Use as mask' }).click()
  expect(await page.evaluate(`[${STORE}.graph.getNode('${lower}').isMask, ${STORE}.graph.getNode('${upper}').isMask]`)).toEqual([true, false])
  await openObject()
  expect(await page.getByRole('menuitem', { name: 'Remove mask' }).count()).toBe(1)
  await page.keyboard.press('Escape')
  await page.evaluate(`${STORE}.addPage('Second')`)
  await openObject()
  expect(await page.getByRole('menuitem', { name: 'Move to page' }).count()).toBe(1)
  await page.close()
})
