import type { Page } from 'playwright-core'
import { expect, test } from 'vitest'
import { openApp, useChromium } from './app-page'

// The side panels in the assembled application: the real layout, keyboard and canvas.

const browser = useChromium()
const SHOTS = process.env.BRIVEL_SHOTS_DIR

interface NodeLike {
  id: string
  type: string
  name: string
  parentId: string | null
  componentId: string | null
  fills: { color: { r: number } }[]
}

/** The parts of the active editor store these tests drive. */
interface StoreLike {
  graph: {
    getNode(id: string): NodeLike | undefined
    createNode(type: string, parentId: string, fields: object): NodeLike
    updateNode(id: string, changes: object): void
    getAllNodes(): Iterable<NodeLike>
  }
  state: { currentPageId: string }
  getPages(): { name: string }[]
  requestRender(): void
  setSelectedIds(ids: Set<string>): void
  components: { createComponentFromSelection(): void }
}
type AppWindow = { zavezaDudove: { getStore(): StoreLike } }

const pageNames = (page: Page) => page.evaluate(() => (window as unknown as AppWindow).zavezaDudove.getStore().getPages().map((entry) => entry.name))

async function shoot(page: Page, name: string): Promise<void> {
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/${name}.png` })
}

test('pages, layers and assets work in the left column of the editor', async () => {
  const page = await openApp(browser(), '/')
  await page.locator('[data-test-id="canvas-element"]').waitFor()
  const pages = page.locator('[data-test-id="pages-panel"]')
  for (let k = 0; k < 3; k++) await pages.getByRole('button', { name: 'Add page' }).click()
  await expect.poll(() => pageNames(page)).toEqual(['Page 1', 'Page 2', 'Page 3', 'Page 4'])
  const pageRow = (name: string) => pages.locator('[data-test-id="page-row"]', { hasText: name })
  await pageRow('Page 3').dragTo(pageRow('Page 1'), { targetPosition: { x: 20, y: 2 } })
  await expect.poll(() => pageNames(page)).toEqual(['Page 3', 'Page 1', 'Page 2', 'Page 4'])
  await pageRow('Page 2').dblclick()
  await pages.getByRole('textbox', { name: 'Page name' }).fill('Intro')
  await page.keyboard.press('Enter')
  await expect.poll(() => pageNames(page)).toEqual(['Page 3', 'Page 1', 'Intro', 'Page 4'])
  // The rename and the move are undone one step at a time.
  await page.locator('[data-test-id="canvas-element"]').click({ position: { x: 5, y: 5 } })
  await page.keyboard.press('Control+z')
  await expect.poll(() => pageNames(page)).toEqual(['Page 3', 'Page 1', 'Page 2', 'Page 4'])
  await page.keyboard.press('Control+z')
  await expect.poll(() => pageNames(page)).toEqual(['Page 1', 'Page 2', 'Page 3', 'Page 4'])
  await page.keyboard.press('Control+Shift+z')
  await page.keyboard.press('Control+Shift+z')
  await expect.poll(() => pageNames(page)).toEqual(['Page 3', 'Page 1', 'Intro', 'Page 4'])

  const ids = await page.evaluate(() => {
    const store = (window as unknown as AppWindow).zavezaDudove.getStore()
    const pageId = store.state.currentPageId
    const frame = store.graph.createNode('FRAME', pageId, { name: 'Card', x: 100, y: 100, width: 300, height: 200 }).id
    const rect = store.graph.createNode('RECTANGLE', pageId, { name: 'Photo', x: 500, y: 100, width: 80, height: 80 }).id
    store.requestRender()
    return { frame, rect, pageId }
  })
  const row = (name: string) => page.locator('[data-test-id="layers-panel"]').locator('[data-test-id="layer-row"]', { hasText: name })
  await row('Photo').dragTo(row('Card'))
  const parentOf = (id: string) => page.evaluate((nodeId) => (window as unknown as AppWindow).zavezaDudove.getStore().graph.getNode(nodeId)?.parentId, id)
  await expect.poll(() => parentOf(ids.rect)).toBe(ids.frame)
  await shoot(page, 'app-layers')
  await page.locator('[data-test-id="canvas-element"]').click({ position: { x: 5, y: 5 } })
  await page.keyboard.press('Control+z')
  await expect.poll(() => parentOf(ids.rect)).toBe(ids.pageId)

  await page.evaluate((id) => {
    const store = (window as unknown as AppWindow).zavezaDudove.getStore()
    store.setSelectedIds(new Set([id]))
    store.components.createComponentFromSelection()
  }, ids.rect)
  await page.locator('[data-test-id="left-panel"]').getByRole('radio', { name: 'Assets' }).click()
  const tile = page.locator('[data-test-id="assets-panel"]').locator('[data-test-id="asset-row"]').first()
  await tile.waitFor()
  await shoot(page, 'app-assets')
  const instances = () => page.evaluate(() => [...(window as unknown as AppWindow).zavezaDudove.getStore().graph.getAllNodes()].filter((node) => node.type === 'INSTANCE').length)
  await tile.dragTo(page.locator('[data-test-id="canvas-element"]'), { targetPosition: { x: 300, y: 300 } })
  await expect.poll(instances).toBe(1)
  await shoot(page, 'app-dropped')
  await page.close()
})

test('a library published from one tab is used, updated, reviewed and taken in another; Ctrl+Z swaps the instance back', async () => {
  const page = await openApp(browser(), '/')
  await page.locator('[data-test-id="canvas-element"]').waitFor()
  const tab = (index: number) => page.locator('[data-test-id="tab"]').nth(index)
  const showAssets = () => page.locator('[data-test-id="left-panel"]').getByRole('radio', { name: 'Assets' }).click()

  // Document A: a red button published as the library "UI kit".
  await page.evaluate(() => {
    const editor = (window as unknown as AppWindow).zavezaDudove.getStore()
    const button = editor.graph.createNode('COMPONENT', editor.state.currentPageId, { name: 'Button', x: 100, y: 100, width: 120, height: 40, fills: [{ type: 'SOLID', color: { r: 0.9, g: 0.2, b: 0.2, a: 1 }, opacity: 1, visible: true }] })
    editor.requestRender()
    return button.id
  })
  await showAssets()
  // The component's own picture stands for it in the list.
  await expect.poll(() => page.locator('[data-test-id="asset-row"] img').count(), { timeout: 20_000 }).toBe(1)
  await page.locator('[data-test-id="left-panel"]').getByRole('radio', { name: 'List' }).click()
  await shoot(page, 'app-assets-list')
  const publish = async () => {
    await page.locator('[data-test-id="assets-library-button"]').click()
    await page.getByRole('dialog', { name: 'Manage libraries' }).getByRole('button', { name: 'Publish library' }).click()
    const dialog = page.getByRole('dialog', { name: 'Publish library' })
    await expect.poll(() => dialog.locator('[data-change-key="button"]').count()).toBe(1)
    if ((await dialog.getByRole('textbox', { name: 'Library ID' }).getAttribute('readonly')) === null) {
      await dialog.getByRole('textbox', { name: 'Library ID' }).fill('ui')
      await dialog.getByRole('textbox', { name: 'Library name' }).fill('UI kit')
    }
    await dialog.getByRole('button', { name: 'Publish library' }).click()
    await expect.poll(() => dialog.count()).toBe(0)
  }
  await publish()

  // Document B: the library enabled and its button placed.
  await page.locator('[data-test-id="tab-new"]').click()
  await expect.poll(() => page.locator('[data-test-id="tab"]').count()).toBe(2)
  await page.getByRole('button', { name: 'New design' }).click()
  await page.locator('[data-test-id="canvas-element"]').first().waitFor()
  await showAssets()
  await page.locator('[data-test-id="assets-library-button"]').click()
  const manager = page.getByRole('dialog', { name: 'Manage libraries' })
  await manager.getByRole('button', { name: 'Enable library' }).click()
  await expect.poll(() => manager.getByRole('button', { name: 'Disable library' }).count()).toBe(1)
  await page.keyboard.press('Escape')
  const libraryRow = page.locator('[data-asset-group="UI kit"] [data-test-id="asset-row"]')
  await libraryRow.focus()
  await page.keyboard.press('Enter')
  const instanceColour = () =>
    page.evaluate(() => {
      const editor = (window as unknown as AppWindow).zavezaDudove.getStore()
      const instance = [...editor.graph.getAllNodes()].find((node) => node.type === 'INSTANCE')
      return instance ? editor.graph.getNode(instance.componentId ?? '')?.fills[0]?.color.r ?? null : null
    })
  await expect.poll(instanceColour).toBeCloseTo(0.9)

  // Back in A, the button turns blue and is published again.
  await tab(0).click()
  await page.evaluate(() => {
    const editor = (window as unknown as AppWindow).zavezaDudove.getStore()
    const button = [...editor.graph.getAllNodes()].find((node) => node.type === 'COMPONENT' && node.name === 'Button')!
    editor.graph.updateNode(button.id, { fills: [{ type: 'SOLID', color: { r: 0.1, g: 0.3, b: 0.9, a: 1 }, opacity: 1, visible: true }] })
    editor.requestRender()
  })
  await showAssets()
  await publish()

  // B shows the update; the review compares, Update takes it, Ctrl+Z swaps it back.
  await tab(1).click()
  await showAssets()
  await expect.poll(() => page.locator('[data-test-id="assets-update-badge"]').textContent()).toBe('1')
  await page.getByRole('button', { name: 'Review library updates' }).click()
  await manager.locator('[data-update-group="ui:button"]').getByRole('button', { name: /Button/ }).click()
  const review = page.getByRole('dialog', { name: 'Review library update' })
  await expect.poll(() => review.getByRole('img', { name: 'Updated' }).count(), { timeout: 20_000 }).toBe(1)
  expect(await review.getByRole('img', { name: 'Current' }).count()).toBe(1)
  await shoot(page, 'app-review')
  await review.getByRole('button', { name: 'Update instance' }).click()
  await expect.poll(instanceColour).toBeCloseTo(0.1)
  await page.locator('[data-test-id="canvas-element"]').first().click({ position: { x: 5, y: 5 } })
  await page.keyboard.press('Control+z')
  await expect.poll(instanceColour).toBeCloseTo(0.9)
  await page.close()
})
