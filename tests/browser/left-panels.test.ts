import vue from '@vitejs/plugin-vue'
import tailwindcss from '@tailwindcss/vite'
import type { Page } from 'playwright-core'
import { expect, test } from 'vitest'
import { closeHarness, harnessSuite } from './harness-page'
import type { LeftPanelsHarness } from './left-panels-page/main'

// The pages, layers and assets panels and the library dialogs in Chromium, over the application's own editor stores.

const suite = harnessSuite('tests/browser/left-panels-page/index.html', [vue(), tailwindcss()])
const SHOTS = process.env.BRIVEL_SHOTS_DIR

type HarnessWindow = Window & { harness: LeftPanelsHarness }

function run<T>(page: Page, body: (harness: LeftPanelsHarness) => T): Promise<Awaited<T>> {
  return page.evaluate(`(${body.toString()})(window.harness)`) as Promise<Awaited<T>>
}

const pageNames = (page: Page) => run(page, (harness) => harness.store().getPages().map((entry) => entry.name))
const pageRow = (page: Page, name: string) => page.locator('[data-test-id="page-row"]', { hasText: name })

async function shoot(page: Page, name: string): Promise<void> {
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/${name}.png` })
}

test('pages are added, dragged into place, renamed in place, and the last one cannot be deleted', async () => {
  const page = await suite.open()
  for (let k = 0; k < 3; k++) await page.getByRole('button', { name: 'Add page' }).click()
  await expect.poll(() => pageNames(page)).toEqual(['Page 1', 'Page 2', 'Page 3', 'Page 4'])

  // Dropped on the upper half of the first row, page 3 goes above it.
  const target = (await pageRow(page, 'Page 1').boundingBox())!
  await pageRow(page, 'Page 3').dragTo(pageRow(page, 'Page 1'), { targetPosition: { x: 20, y: 2 } })
  await expect.poll(() => pageNames(page)).toEqual(['Page 3', 'Page 1', 'Page 2', 'Page 4'])
  expect(target.height).toBeGreaterThan(0)

  await pageRow(page, 'Page 2').dblclick()
  await page.getByRole('textbox', { name: 'Page name' }).fill('  Intro  ')
  await page.keyboard.press('Enter')
  await expect.poll(() => pageNames(page)).toEqual(['Page 3', 'Page 1', 'Intro', 'Page 4'])
  // Escape leaves the name as it was.
  await pageRow(page, 'Intro').dblclick()
  await page.getByRole('textbox', { name: 'Page name' }).fill('Discarded')
  await page.keyboard.press('Escape')
  expect(await pageNames(page)).toEqual(['Page 3', 'Page 1', 'Intro', 'Page 4'])
  // An empty page named with dashes is drawn as a rule.
  await run(page, (harness) => harness.store().addPage('– – –'))
  await expect.poll(() => pageRow(page, '– – –').locator('svg').count()).toBe(0)
  expect(await pageRow(page, 'Page 4').locator('svg').count()).toBe(1)
  await run(page, (harness) => harness.store().deletePage(harness.store().getPages()[4]!.id))
  await shoot(page, 'pages')

  // A page with content goes in one step and comes back with it.
  await pageRow(page, 'Intro').click()
  await run(page, (harness) => harness.add('Kept'))
  await pageRow(page, 'Intro').click({ button: 'right' })
  await page.getByRole('menuitem', { name: 'Delete' }).click()
  await expect.poll(() => pageNames(page)).toEqual(['Page 3', 'Page 1', 'Page 4'])
  await run(page, (harness) => harness.store().undoAction())
  await expect.poll(() => pageNames(page)).toEqual(['Page 3', 'Page 1', 'Intro', 'Page 4'])
  expect(await run(page, (harness) => harness.store().graph.getChildren(harness.store().getPages()[2]!.id).map((node) => node.name))).toEqual(['Kept'])

  for (const name of ['Page 3', 'Page 1', 'Intro']) {
    await pageRow(page, name).click({ button: 'right' })
    await page.getByRole('menuitem', { name: 'Delete' }).click()
    await expect.poll(() => pageRow(page, name).count()).toBe(0)
  }
  await pageRow(page, 'Page 4').click({ button: 'right' })
  expect(await page.getByRole('menuitem', { name: 'Delete' }).getAttribute('data-disabled')).toBe('')
  await page.keyboard.press('Escape')
  expect(await pageNames(page)).toEqual(['Page 4'])
  await closeHarness(page)
})

test('a layer row selects, renames, hides and locks its node', async () => {
  const page = await suite.open()
  const ids = await run(page, (harness) => {
    const frame = harness.add('Card', 'FRAME', undefined, { width: 300, height: 200 })
    return { frame, rect: harness.add('Photo'), inner: harness.add('Label', 'TEXT', frame) }
  })
  const row = (name: string) => page.locator('[data-test-id="layer-row"]', { hasText: name })
  await row('Photo').click()
  expect(await run(page, (harness) => [...harness.store().state.selectedIds])).toEqual([ids.rect])
  await row('Card').click({ modifiers: ['Control'] })
  expect(await run(page, (harness) => harness.store().state.selectedIds.size)).toBe(2)

  await row('Photo').dblclick()
  await page.getByRole('textbox', { name: 'Layer name' }).fill('Hero')
  await page.keyboard.press('Enter')
  await expect.poll(() => row('Hero').count()).toBe(1)

  // The row's actions show only under the pointer, and a click waits for them to show before it moves
  // the pointer: each is hovered first, since the row's hover may not outlast the first action's repaint.
  for (const action of ['Hide', 'Lock']) {
    await row('Hero').hover()
    await row('Hero').getByRole('button', { name: action }).click()
  }
  const flags = await run(page, (harness) => [...harness.store().graph.getAllNodes()].filter((node) => node.name === 'Hero').map((node) => [node.visible, node.locked]))
  expect(flags).toEqual([[false, true]])
  // Hidden and locked, both actions stay in view and now offer the way back.
  await page.mouse.move(0, 0)
  expect(await row('Hero').getByRole('button', { name: 'Show' }).isVisible()).toBe(true)
  expect(await row('Hero').getByRole('button', { name: 'Unlock' }).isVisible()).toBe(true)

  // A right click selects the row it is on and opens the canvas menu for the selection.
  await row('Card').click({ button: 'right' })
  expect(await run(page, (harness) => [...harness.store().state.selectedIds])).toEqual([ids.frame])
  await page.locator('[data-test-id="canvas-menu"]').waitFor()
  await page.keyboard.press('Escape')
  // A closing menu gives the focus back to the list: a field opened before then loses it and closes.
  await page.locator('[data-test-id="canvas-menu"]').waitFor({ state: 'detached' })

  // A rename asked for by the store opens the field on that row.
  await page.evaluate((id) => void ((window as unknown as HarnessWindow).harness.store().state.renameNodeId = id), ids.frame)
  await expect.poll(() => page.getByRole('textbox', { name: 'Layer name' }).inputValue({ timeout: 5000 })).toBe('Card')
  expect(await run(page, (harness) => harness.store().state.renameNodeId)).toBe(null)
  await page.keyboard.press('Escape')
  await shoot(page, 'layers')
  await closeHarness(page)
})

test('a rectangle dragged onto a frame row becomes its child, and one undo puts it back', async () => {
  const page = await suite.open()
  const ids = await run(page, (harness) => ({ frame: harness.add('Card', 'FRAME', undefined, { width: 300, height: 200 }), rect: harness.add('Photo'), other: harness.add('Other') }))
  const row = (name: string) => page.locator('[data-test-id="layer-row"]', { hasText: name })
  const parentOf = (id: string) => page.evaluate((nodeId) => (window as unknown as HarnessWindow).harness.store().graph.getNode(nodeId)?.parentId, id)
  const pageId = await parentOf(ids.rect)

  // While the pointer is over the middle of the frame row, the row shows that the layer would go inside.
  const source = (await row('Photo').boundingBox())!
  const target = (await row('Card').boundingBox())!
  await page.mouse.move(source.x + 40, source.y + source.height / 2)
  await page.mouse.down()
  for (let step = 1; step <= 5; step++) await page.mouse.move(target.x + 60, source.y + ((target.y + target.height / 2 - source.y) * step) / 5)
  await expect.poll(() => row('Card').locator('[data-test-id="layer-drop-indicator"]').count()).toBe(1)
  await shoot(page, 'layer-drag')
  await page.mouse.up()

  await expect.poll(() => parentOf(ids.rect)).toBe(ids.frame)
  await run(page, (harness) => harness.store().undoAction())
  expect(await parentOf(ids.rect)).toBe(pageId)
  expect(await run(page, (harness) => harness.store().graph.getNode(harness.store().state.currentPageId)!.childIds.length)).toBe(3)
  await closeHarness(page)
})

test('a component made from a rectangle is listed under its page and drags as a component', async () => {
  const page = await suite.open()
  const { componentId, name } = await run(page, (harness) => {
    const editor = harness.store()
    editor.renamePage(editor.state.currentPageId, 'Screens')
    const rect = harness.add('Badge', 'RECTANGLE', editor.addPage('Archive'))
    editor.setSelectedIds(new Set([rect]))
    editor.components.createComponentFromSelection()
    const id = [...editor.state.selectedIds][0]!
    return { componentId: id, name: editor.graph.getNode(id)!.name }
  })
  // The component sits on the page it was made on, not the one shown when the panel looks.
  await run(page, (harness) => harness.store().switchPage(harness.store().getPages()[0]!.id))
  const group = page.locator('[data-asset-group="Archive"]')
  await expect.poll(() => group.locator('[data-test-id="asset-row"]', { hasText: name }).count()).toBe(1)
  expect(await page.locator('[data-asset-group="Screens"]').count()).toBe(0)

  await group.getByRole('button', { name }).dragTo(page.locator('[data-test-id="drop-zone"]'))
  const dropped = await run(page, (harness) => harness.dropped)
  expect(dropped).toEqual([{ types: ['application/x-briveldesign-component'], component: componentId, effect: 'copy' }])

  // Enter places an instance; the search narrows the rows.
  await group.getByRole('button', { name }).focus()
  await page.keyboard.press('Enter')
  await expect.poll(() => run(page, (harness) => [...harness.store().graph.getAllNodes()].filter((node) => node.type === 'INSTANCE').map((node) => node.componentId))).toEqual([componentId])
  await page.getByRole('searchbox', { name: 'Search local components' }).fill('zzz')
  await expect.poll(() => page.getByText('No local components').count()).toBe(1)
  await closeHarness(page)
})

test.each([
  ['javascript:alert(1)', []],
  ['file:///etc/passwd', []],
  ['https://design.example/button', ['https://design.example/button']],
])('a documentation link %s opens %j', async (address, opened) => {
  const page = await suite.open()
  await page.evaluate((uri) => {
    const harness = (window as unknown as HarnessWindow).harness
    harness.add('Button', 'COMPONENT', undefined, { symbolLinks: [{ uri, displayName: 'Docs', displayText: 'Docs' }] })
  }, address)
  await page.getByRole('radio', { name: 'List' }).click()
  await page.getByRole('button', { name: 'Open documentation' }).click()
  await page.locator('[data-test-id="asset-row"]', { hasText: 'Button' }).first().click({ position: { x: 20, y: 10 } })
  await page.getByRole('button', { name: 'Open docs' }).click()
  expect(await run(page, (harness) => harness.opened)).toEqual([...opened, ...opened])
  await closeHarness(page)
})

test('a library published from A, used in B and updated in A is reviewed and taken in B, and one undo swaps it back', async () => {
  const page = await suite.open()
  await run(page, (harness) => {
    harness.show('A')
  })
  await run(page, (harness) => {
    const id = harness.add('Button', 'COMPONENT', undefined, { width: 80, height: 32 })
    harness.store().graph.createNode('RECTANGLE', id, { name: 'Fill', width: 80, height: 32 })
    harness.openPublishDialog()
  })
  const dialog = page.getByRole('dialog', { name: 'Publish library' })
  await expect.poll(() => dialog.locator('[data-change-key="button"]').textContent()).toContain('Added')
  await dialog.getByRole('textbox', { name: 'Library ID' }).fill('ui')
  await dialog.getByRole('textbox', { name: 'Library name' }).fill('UI kit')
  await shoot(page, 'publish')
  await dialog.getByRole('button', { name: 'Publish library' }).click()
  await expect.poll(() => dialog.count()).toBe(0)

  await run(page, (harness) => harness.show('B'))
  await page.getByRole('button', { name: 'Manage libraries' }).click()
  const manager = page.getByRole('dialog', { name: 'Manage libraries' })
  await manager.getByRole('button', { name: 'Enable library' }).click()
  await expect.poll(() => manager.getByRole('button', { name: 'Disable library' }).count()).toBe(1)
  await shoot(page, 'manager')
  await page.keyboard.press('Escape')
  const libraryRow = page.locator('[data-asset-group="UI kit"] [data-test-id="asset-row"]', { hasText: 'Button' })
  await expect.poll(() => libraryRow.count()).toBe(1)
  expect(await libraryRow.getAttribute('draggable')).toBe('false')
  await libraryRow.focus()
  await page.keyboard.press('Enter')
  const instanceComponent = () =>
    run(page, (harness) => {
      const graph = harness.store().graph
      const instance = [...graph.getAllNodes()].find((node) => node.type === 'INSTANCE')
      const main = graph.getNode(instance?.componentId ?? '')
      return main ? { width: main.width, revision: main.librarySource?.identity.revisionId } : null
    })
  await expect.poll(async () => (await instanceComponent())?.width).toBe(80)
  const original = await instanceComponent()

  await run(page, (harness) => harness.show('A'))
  await run(page, (harness) => {
    const button = [...harness.store().graph.getAllNodes()].find((node) => node.type === 'COMPONENT' && node.name === 'Button')!
    harness.store().graph.updateNode(button.id, { width: 140 })
    harness.openPublishDialog()
  })
  await expect.poll(() => dialog.locator('[data-change-key="button"]').textContent()).toContain('Modified')
  expect(await dialog.getByRole('textbox', { name: 'Library ID' }).getAttribute('readonly')).toBe('')
  await dialog.getByRole('button', { name: 'Publish library' }).click()
  await expect.poll(() => dialog.count()).toBe(0)

  await run(page, (harness) => harness.show('B'))
  await expect.poll(() => page.locator('[data-test-id="assets-update-badge"]').textContent()).toBe('1')
  const view = () => run(page, (harness) => ({ selected: [...harness.store().state.selectedIds], zoom: harness.store().state.zoom, panX: harness.store().state.panX }))
  const openReview = async () => {
    await page.getByRole('button', { name: 'Review library updates' }).click()
    await manager.locator('[data-update-group="ui:button"]').getByRole('button', { name: /Button/ }).click()
  }
  const review = page.getByRole('dialog', { name: 'Review library update' })

  // Reviewing selects the instance; closing without an update gives the view back as it was.
  await run(page, (harness) => {
    harness.store().setSelectedIds(new Set())
    Object.assign(harness.store().state, { zoom: 0.5, panX: 40 })
  })
  const before = await view()
  await openReview()
  await expect.poll(async () => (await view()).selected.length).toBe(1)
  await page.keyboard.press('Escape')
  await expect.poll(view).toEqual(before)

  await openReview()
  await expect.poll(() => review.getByText('Current', { exact: true }).count()).toBe(1)
  expect(await review.getByText('Updated', { exact: true }).count()).toBe(1)
  expect(await review.locator('[data-test-id="review-position"]').textContent()).toBe('1 of 1 instances')
  await shoot(page, 'review')
  await review.getByRole('button', { name: 'Update instance' }).click()
  await expect.poll(async () => (await instanceComponent())?.width).toBe(140)
  expect((await instanceComponent())?.revision).not.toBe(original?.revision)
  await expect.poll(() => page.locator('[data-test-id="assets-update-badge"]').count()).toBe(0)

  await run(page, (harness) => harness.store().undoAction())
  expect(await instanceComponent()).toEqual(original)
  await closeHarness(page)
})

test('the storage catalogue without storage reports the failure and the manager stays on the local libraries', async () => {
  const page = await suite.open()
  await page.getByRole('button', { name: 'Manage libraries' }).click()
  const manager = page.getByRole('dialog', { name: 'Manage libraries' })
  await expect.poll(() => manager.getByText('No published libraries').count()).toBe(1)
  await manager.getByRole('button', { name: 'Storage' }).click()
  await expect.poll(() => run(page, (harness) => harness.errors)).toEqual(['Operation failed: Storage is not configured'])
  expect(await manager.getByRole('button', { name: 'Local' }).getAttribute('aria-pressed')).toBe('true')
  expect(await run(page, (harness) => harness.catalog.catalogSource)).toBe('local')
  await closeHarness(page)
})
