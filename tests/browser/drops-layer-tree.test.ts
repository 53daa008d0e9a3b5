import type { Page } from 'playwright-core'
import { expect, test } from 'vitest'
import { closeHarness, harnessSuite } from './harness-page'
import type { LayerTreeHarness } from './layer-tree-page/main'

// Rows of the layer tree dragged onto other rows with the pointer, on the control kit's harness page.

const suite = harnessSuite('tests/browser/layer-tree-page/index.html')

type HarnessWindow = Window & { harness: LayerTreeHarness }

/** Mounts the tree over what `setup` made and selects the node named `reveal`, which expands its ancestors. */
async function mounted(setup: (harness: LayerTreeHarness) => unknown, reveal: string): Promise<{ page: Page; made: Record<string, string> }> {
  const page = await suite.open()
  const made = (await page.evaluate(`(${setup.toString()})(window.harness)`)) as Record<string, string>
  await page.evaluate(() => (window as unknown as HarnessWindow).harness.mount(true))
  await page.evaluate((id) => (window as unknown as HarnessWindow).harness.store.setSelectedIds(new Set([id])), made[reveal]!)
  await row(page, made[reveal]!).waitFor({ timeout: 5000 })
  return { page, made }
}

const row = (page: Page, id: string) => page.locator(`[data-node-id="${id}"] .row`)

/** Drags the row and lets go at a fraction of the target row's height. */
async function dragRow(page: Page, sourceId: string, targetId: string, at: number): Promise<void> {
  const source = (await row(page, sourceId).boundingBox())!
  await page.mouse.move(source.x + 20, source.y + source.height / 2)
  await page.mouse.down()
  const target = (await row(page, targetId).boundingBox())!
  for (const step of [0.2, 0.6, 1]) await page.mouse.move(target.x + 20, source.y + (target.y + target.height * at - source.y) * step, { steps: 4 })
  await page.mouse.up()
}

const childNames = (page: Page, parentId: string) =>
  page.evaluate((id) => {
    const { graph } = (window as unknown as HarnessWindow).harness.store
    return graph.getNode(id)!.childIds.map((child) => graph.getNode(child)!.name)
  }, parentId)

test.each([
  ['A below B', 'A', 'B', 0.9, ['B', 'A', 'C', 'D']],
  ['D above B', 'D', 'B', 0.1, ['A', 'D', 'B', 'C']],
])('in a frame with the children A, B, C, D, dragging %s reorders them with one step', async (_, source, target, at, expected) => {
  const { page, made } = await mounted((harness) => {
    const [frame] = harness.add(['Frame'], 'FRAME')
    const [a, b, c, d] = harness.add(['A', 'B', 'C', 'D'], 'RECTANGLE', frame)
    return { frame, A: a, B: b, C: c, D: d }
  }, 'A')
  const steps = await page.evaluate(() => (window as unknown as HarnessWindow).harness.store.undo.undoStack.length)
  await dragRow(page, made[source]!, made[target]!, at)
  await expect.poll(() => childNames(page, made.frame!)).toEqual(expected)
  expect(await page.evaluate(() => (window as unknown as HarnessWindow).harness.store.undo.undoStack.map((entry) => entry.label))).toHaveLength(steps + 1)
  await closeHarness(page)
})

test('a frame dropped onto its own descendant stays where it was; a layer dropped into a frame becomes its last child', async () => {
  const { page, made } = await mounted((harness) => {
    const [outer, loose] = harness.add(['Outer', 'Loose'], 'FRAME')
    const [inner] = harness.add(['Inner'], 'FRAME', outer)
    const [leaf] = harness.add(['Leaf'], 'RECTANGLE', inner)
    return { outer, loose, inner, leaf, page: harness.store.state.currentPageId }
  }, 'leaf')
  await dragRow(page, made.outer!, made.inner!, 0.5)
  await dragRow(page, made.outer!, made.leaf!, 0.9)
  expect(await page.evaluate((ids) => {
    const { graph } = (window as unknown as HarnessWindow).harness.store
    return [graph.getNode(ids.outer!)!.parentId, graph.getNode(ids.inner!)!.parentId]
  }, made)).toEqual([made.page, made.outer])
  expect(await page.evaluate(() => (window as unknown as HarnessWindow).harness.store.undo.undoStack.length)).toBe(0)

  await dragRow(page, made.loose!, made.inner!, 0.5)
  await expect.poll(() => childNames(page, made.inner!)).toEqual(['Leaf', 'Loose'])
  await closeHarness(page)
})
