import type { Page } from 'playwright-core'
import { expect, test } from 'vitest'
import { closeHarness, harnessSuite } from './harness-page'
import type { LayerTreeHarness } from './layer-tree-page/main'

// The layer tree in Chromium, drawn in a virtual list over a test editor.

const suite = harnessSuite('tests/browser/layer-tree-page/index.html')

type HarnessWindow = Window & { harness: LayerTreeHarness }

async function mounted(setup: (harness: LayerTreeHarness) => unknown): Promise<{ page: Page; made: unknown }> {
  const page = await suite.open()
  const made = await page.evaluate(`(${setup.toString()})(window.harness)`)
  await page.evaluate(() => (window as unknown as HarnessWindow).harness.mount())
  return { page, made }
}

const row = (page: Page, id: string) => page.locator(`[data-node-id="${id}"] .row`)
const selected = (page: Page) => page.evaluate(() => [...(window as unknown as HarnessWindow).harness.store.state.selectedIds])
const treeVersion = async (page: Page) => Number(await page.textContent('#tree-version'))

test('a node selected on the canvas is revealed: its ancestors expand and its row scrolls into view', async () => {
  const { page, made } = await mounted((harness) => {
    harness.rectangles(60)
    const [frame] = harness.add(['Frame'], 'FRAME')
    const [group] = harness.add(['Group'], 'GROUP', frame)
    const [deep] = harness.add(['Deep'], 'RECTANGLE', group)
    return { frame, group, deep }
  })
  const { frame, group, deep } = made as Record<string, string>
  expect(await page.locator(`[data-node-id="${deep}"]`).count()).toBe(0)
  await page.evaluate((id) => (window as unknown as HarnessWindow).harness.store.setSelectedIds(new Set([id])), deep!)
  await row(page, deep!).waitFor({ timeout: 5000 })
  await expect.poll(async () => {
    const scroller = (await page.locator('#scroller').boundingBox())!
    const box = (await row(page, deep!).boundingBox())!
    return box.y >= scroller.y && box.y + box.height <= scroller.y + scroller.height
  }).toBe(true)
  expect(await page.getAttribute(`[data-node-id="${deep}"] .row`, 'data-selected')).toBe('')
  expect(await page.evaluate(() => (window as unknown as HarnessWindow).harness.draggableRows.find((data) => data.level === 3))).toEqual({ id: deep, level: 3, hasChildren: false, parentId: null })

  // A plain click on the row enters its nearest container; on a top-level row it leaves it.
  await row(page, deep!).click()
  expect(await page.evaluate(() => (window as unknown as HarnessWindow).harness.store.state.enteredContainerId)).toBe(group)
  await row(page, frame!).click()
  expect(await page.evaluate(() => (window as unknown as HarnessWindow).harness.store.state.enteredContainerId)).toBe(null)
  await closeHarness(page)
})

test('range and Ctrl clicks select rows from the anchor, toggle rows, and skip the hidden children of a collapsed group', async () => {
  const { page, made } = await mounted((harness) => {
    const ids = harness.rectangles(8)
    const [group] = harness.add(['Group'], 'GROUP')
    harness.add(['Inside 1', 'Inside 2'], 'RECTANGLE', group)
    return [...ids, group, ...harness.rectangles(1, 'After')]
  })
  const ids = made as string[]
  await row(page, ids[6]!).click({ modifiers: ['Shift'] })
  expect(await selected(page)).toEqual([ids[6]])

  await row(page, ids[2]!).click()
  await row(page, ids[6]!).click({ modifiers: ['Shift'] })
  expect(await selected(page)).toEqual(ids.slice(2, 7))

  await row(page, ids[4]!).click({ modifiers: ['Control'] })
  expect(await selected(page)).toEqual([ids[2], ids[3], ids[5], ids[6]])

  await row(page, ids[7]!).click()
  await row(page, ids[9]!).click({ modifiers: ['Shift'] })
  expect(await selected(page)).toEqual(ids.slice(7, 10))

  await row(page, ids[0]!).click({ modifiers: ['Control', 'Shift'] })
  expect(await selected(page)).toEqual([...ids.slice(7, 10), ...ids.slice(0, 7)])
  await closeHarness(page)
})

test('a rename changes the row in place without a rebuild', async () => {
  const { page, made } = await mounted((harness) => harness.rectangles(5))
  const id = (made as string[])[2]!
  const version = await treeVersion(page)
  await page.$eval(`[data-node-id="${id}"]`, (element) => element.setAttribute('data-marked', ''))
  await page.evaluate((nodeId) => (window as unknown as HarnessWindow).harness.store.structure.renameNode(nodeId, 'Renamed'), id)
  await expect.poll(() => row(page, id).textContent()).toBe('Renamed')
  expect(await page.locator(`[data-node-id="${id}"][data-marked]`).count()).toBe(1)
  expect(await treeVersion(page)).toBe(version)
  await closeHarness(page)
})

test('pasting 1,000 nodes rebuilds the tree once and renders only the rows in view', async () => {
  const { page } = await mounted((harness) => harness.rectangles(3))
  const version = await treeVersion(page)
  await page.evaluate(() => (window as unknown as HarnessWindow).harness.rectangles(1000, 'Pasted'))
  await expect.poll(() => page.textContent('#row-count')).toBe('1003')
  expect(await treeVersion(page)).toBe(version + 1)
  expect(await page.locator('.row').count()).toBeLessThan(40)
  await closeHarness(page)
})
