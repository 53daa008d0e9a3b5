// The workspace in the browser: the first tab, split panes, the stored column widths, the bulk
// rename, the tool bar's flyout memory, the zoom control, the theme and the routes.
import { afterEach, expect, test } from 'vitest'
import type { Page } from 'playwright-core'
import { openApp, useChromium } from './app-page'

const browser = useChromium()

const byTestId = (page: Page, id: string) => page.locator(`[data-test-id="${id}"]`)

/** Runs `body` in the page with the active editor store as `store`. */
function withStore<T>(page: Page, body: string): Promise<T> {
  return page.evaluate(`(async () => { const store = window.zavezaDudove.getStore(); ${body} })()`) as Promise<T>
}

const opened: Page[] = []
afterEach(async () => {
  await Promise.all(opened.splice(0).map((page) => page.close()))
})

async function openWorkspace(path = '/', size = { width: 1280, height: 800 }): Promise<Page> {
  const page = await openApp(browser(), path, async (page) => {
    await page.setViewportSize(size)
    // Documents of earlier tests would be offered for recovery over the workspace.
    await page.addInitScript(() => {
      const key = 'brivel-design:preferences:v1'
      if (!localStorage.getItem(key)) localStorage.setItem(key, JSON.stringify({ version: 1, recovery: { enabled: false } }))
    })
  })
  opened.push(page)
  await page.locator('[data-test-id="canvas-element"]').first().waitFor()
  return page
}

test('the first start at / is one "Untitled" document tab, drawn between the side panels', async () => {
  const page = await openWorkspace()
  await expect.poll(() => page.evaluate(() => (window.zavezaDudove!.getTabs as () => { name: string; isHome: boolean }[])())).toEqual([
    expect.objectContaining({ name: 'Untitled', isHome: false }),
  ])
  expect(await byTestId(page, 'tab').allTextContents()).toEqual(['Untitled'])
  await expect.poll(() => page.locator('[data-test-id="canvas-element"]').getAttribute('data-ready'), { timeout: 30_000 }).toBe('1')
  await page.screenshot({ path: 'test-results/workspace-1280.png' })
  // Ctrl + wheel anywhere zooms the canvas at most, never the page.
  const prevented = await page.evaluate(() =>
    [true, false].map((ctrlKey) => {
      const event = new WheelEvent('wheel', { deltaY: 10, ctrlKey, bubbles: true, cancelable: true })
      document.querySelector('[data-test-id="tab-bar"]')!.dispatchEvent(event)
      return event.defaultPrevented
    }),
  )
  expect(prevented).toEqual([true, false])
})

/** The colour of one screen pixel of the page as shown, read back from a screenshot. */
async function pixelAt(page: Page, x: number, y: number): Promise<number[]> {
  const png = (await page.screenshot({ clip: { x, y, width: 1, height: 1 } })).toString('base64')
  return page.evaluate(async (data) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob())
    const canvas = new OffscreenCanvas(1, 1)
    const context = canvas.getContext('2d')!
    context.drawImage(bitmap, 0, 0)
    return [...context.getImageData(0, 0, 1, 1).data.slice(0, 3)]
  }, png)
}

test('splitting right three times gives four panes with headers, a fourth split is refused, and closing stops at one', async () => {
  const page = await openWorkspace()
  await withStore(page, `store.splitPane(store.activePaneId, 'horizontal')`)
  const headers = byTestId(page, 'canvas-pane-header')
  await expect.poll(() => headers.count()).toBe(2)
  for (const expected of [3, 4]) {
    await headers.last().getByRole('button', { name: 'Split right / Split down' }).click()
    await page.getByRole('menuitem', { name: 'Split right' }).click()
    await expect.poll(() => headers.count()).toBe(expected)
  }
  expect(await byTestId(page, 'canvas-element').count()).toBe(4)
  await headers.last().getByRole('button', { name: 'Split right / Split down' }).click()
  expect(await page.getByRole('menuitem', { name: 'Split right' }).getAttribute('data-disabled')).toBe('')
  expect(await withStore(page, `return !!store.splitPane(store.activePaneId, 'vertical')`)).toBe(false)
  await page.keyboard.press('Escape')
  for (const left of [3, 2, 1]) {
    await headers.first().getByRole('button', { name: 'Close view' }).click()
    await expect.poll(() => byTestId(page, 'canvas-element').count()).toBe(left)
  }
  expect(await headers.count()).toBe(0)
  expect(await withStore(page, `return store.closePane(store.activePaneId)`)).toBe(false)
})

test('the column widths follow a drag and survive a reload; a malformed stored layout gives the default', async () => {
  const page = await openWorkspace()
  const stored = () => page.evaluate(() => JSON.parse(localStorage.getItem('brivel-design:editor-layout') ?? 'null') as number[] | null)
  const columns = async () => {
    const boxes = await Promise.all(['left-panel', 'canvas-split-root', 'properties-panel'].map((id) => byTestId(page, id).boundingBox()))
    return boxes.map((box) => Math.round((box!.width / 1280) * 100))
  }
  await page.evaluate(() => localStorage.setItem('brivel-design:editor-layout', '[20,60]'))
  await page.reload()
  await byTestId(page, 'canvas-element').first().waitFor()
  await expect.poll(columns).toEqual([18, 64, 18])
  const handle = byTestId(page, 'layout-handle').first()
  const box = (await handle.boundingBox())!
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2)
  await page.mouse.down()
  await page.mouse.move(box.x + 64, box.y + box.height / 2, { steps: 8 })
  await page.mouse.up()
  await expect.poll(async () => (await stored())?.[0] ?? 0).toBeGreaterThan(22)
  const dragged = (await stored())!
  expect(dragged.reduce((sum, size) => sum + size, 0)).toBeCloseTo(100)
  await page.reload()
  await byTestId(page, 'canvas-element').first().waitFor()
  expect(await columns()).toEqual(dragged.map((size) => Math.round(size)))
})

test('renaming three layers to "Item $nn" from 9 gives Item 09, 10, 11, and one undo brings the old names back', async () => {
  const page = await openWorkspace()
  await withStore(page, `
    const ids = ['A', 'B', 'C'].map((name, i) => store.graph.createNode('RECTANGLE', store.state.currentPageId, { name, x: i * 120, y: 0, width: 100, height: 100 }).id)
    store.setSelectedIds(new Set(ids))
    store.state.renameSelectionOpen = true`)
  const dialog = page.getByRole('dialog')
  await dialog.getByRole('heading', { name: 'Rename 3 layers' }).waitFor()
  await byTestId(page, 'rename-replacement').fill('Item $nn')
  await byTestId(page, 'rename-start').fill('9')
  await expect.poll(() => byTestId(page, 'rename-preview').locator('li').allTextContents()).toEqual(['Item 09', 'Item 10', 'Item 11'])
  await byTestId(page, 'rename-match').fill('(')
  await expect.poll(() => dialog.getByRole('alert').textContent()).toBe('Invalid regular expression')
  expect(await byTestId(page, 'rename-confirm').isDisabled()).toBe(true)
  await byTestId(page, 'rename-match').fill('')
  await byTestId(page, 'rename-confirm').click()
  const names = () => withStore<string[]>(page, `return store.getChildren(store.state.currentPageId).map((node) => node.name)`)
  expect(await names()).toEqual(['Item 09', 'Item 10', 'Item 11'])
  await withStore(page, `store.undoAction()`)
  expect(await names()).toEqual(['A', 'B', 'C'])
})

test('Line chosen from the Rectangle flyout stays on the group button after Move is chosen', async () => {
  const page = await openWorkspace()
  await byTestId(page, 'toolbar-flyout-rectangle').click()
  await byTestId(page, 'toolbar-flyout-item-line').click()
  const group = byTestId(page, 'toolbar-tool-rectangle')
  expect(await withStore(page, `return store.state.activeTool`)).toBe('LINE')
  expect(await group.getAttribute('aria-pressed')).toBe('true')
  await byTestId(page, 'toolbar-tool-select').click()
  expect(await withStore(page, `return store.state.activeTool`)).toBe('SELECT')
  expect([await group.getAttribute('aria-label'), await group.getAttribute('aria-pressed')]).toEqual(['Line', 'false'])
})

test('the zoom input: 150 zooms to 1.5, -5 changes nothing, keys typed there edit only the input; 0.998 reads 100%', async () => {
  const page = await openWorkspace()
  await withStore(page, `
    const node = store.graph.createNode('RECTANGLE', store.state.currentPageId, { name: 'Kept', x: 0, y: 0, width: 50, height: 50 })
    store.setSelectedIds(new Set([node.id]))
    store.setActiveTool('RECTANGLE')`)
  const typeZoom = async (text: string) => {
    await byTestId(page, 'zoom-trigger').click()
    await byTestId(page, 'zoom-field').click()
    const input = byTestId(page, 'zoom-input')
    await input.fill(text)
    await input.press('Enter')
    await page.keyboard.press('Escape')
  }
  await typeZoom('150')
  expect(await withStore(page, `return store.state.zoom`)).toBe(1.5)
  await typeZoom('-5')
  expect(await withStore(page, `return store.state.zoom`)).toBe(1.5)

  await byTestId(page, 'zoom-trigger').click()
  await byTestId(page, 'zoom-field').click()
  const input = byTestId(page, 'zoom-input')
  await input.press('End')
  for (const key of ['v', 'ArrowLeft', 'Delete', 'ArrowUp']) await input.press(key)
  expect(await input.inputValue()).toBe('150')
  expect(await withStore(page, `return [store.state.activeTool, store.state.selectedIds.size, store.getChildren(store.state.currentPageId).length]`)).toEqual(['RECTANGLE', 1, 1])
  await input.press('Escape')
  await page.keyboard.press('Escape')

  await withStore(page, `store.zoomToLevel(0.998)`)
  await expect.poll(() => byTestId(page, 'zoom-trigger').textContent()).toBe('100%')
  await byTestId(page, 'zoom-trigger').click()
  expect(await page.getByRole('menuitem', { name: '100%' }).getAttribute('data-checked')).toBe('true')
  expect(await page.getByRole('menuitem', { name: '50%' }).getAttribute('data-checked')).toBeNull()
})

test('the theme setting Auto follows the emulated colour scheme while the page runs', async () => {
  const page = await openWorkspace()
  await page.evaluate(() => localStorage.setItem('brivel-design:theme', 'auto'))
  await page.reload()
  await byTestId(page, 'canvas-element').first().waitFor()
  const theme = () => page.evaluate(() => [document.documentElement.dataset.theme, document.documentElement.dataset.themeSetting])
  for (const scheme of ['dark', 'light', 'dark'] as const) {
    await page.emulateMedia({ colorScheme: scheme })
    await expect.poll(theme).toEqual([scheme, 'auto'])
  }
})

test('hiding the UI leaves the canvas and a chip whose "Show UI" brings the panels back', async () => {
  const page = await openWorkspace()
  await byTestId(page, 'left-panel').getByRole('button', { name: 'Toggle UI' }).click()
  const workspace = byTestId(page, 'editor-workspace')
  expect(await workspace.getAttribute('data-form')).toBe('collapsed')
  await page.getByRole('button', { name: /^Show UI \(.+\)$/ }).click()
  expect(await workspace.getAttribute('data-form')).toBe('desktop')
  await byTestId(page, 'left-panel').waitFor()
})

test('an unknown address says so and leads back to the editor', async () => {
  const page = await browser().context.newPage()
  opened.push(page)
  await page.goto(`${(await import('./app-page')).baseUrl}/no/such/place`)
  await expect.poll(() => page.getByRole('heading').textContent()).toBe('Page not found')
  await page.getByRole('link', { name: 'Open the editor' }).click()
  await byTestId(page, 'canvas-element').first().waitFor()
})

test('at 390 px wide the editor is the canvas with the paged tool bar', async () => {
  const page = await openWorkspace('/', { width: 390, height: 844 })
  expect(await byTestId(page, 'editor-workspace').getAttribute('data-form')).toBe('mobile')
  const previous = byTestId(page, 'mobile-toolbar-prev')
  const next = byTestId(page, 'mobile-toolbar-next')
  expect(await previous.isDisabled()).toBe(true)
  await next.click()
  await next.click()
  expect(await next.isDisabled()).toBe(true)
  await previous.click()
  await previous.click()
  await byTestId(page, 'mobile-toolbar-tool-rectangle').click()
  expect(await withStore(page, `return store.state.activeTool`)).toBe('RECTANGLE')
  await page.screenshot({ path: 'test-results/workspace-390.png' })
})

export { pixelAt }

test('/demo holds the sample document; its Primitives in Dark mode turn the Sidebar dark; /demo?test stays empty', async () => {
  const page = await openWorkspace('/demo')
  const facts = await withStore<Record<string, unknown>>(page, `
    const top = store.getChildren(store.state.currentPageId)
    const all = store.graph.flattenTree(store.state.currentPageId).map((entry) => entry.node)
    const components = all.filter((node) => node.type === 'COMPONENT' && store.graph.getNode(node.parentId)?.type !== 'COMPONENT_SET')
    const sets = all.filter((node) => node.type === 'COMPONENT_SET')
    const sidebar = all.find((node) => node.name === 'Sidebar')
    return {
      title: document.title,
      sections: top.filter((node) => node.type === 'SECTION').map((node) => node.name),
      components: components.map((node) => node.name).sort(),
      variants: sets.map((set) => set.childIds.length),
      sidebarFill: store.graph.variables.get(sidebar.boundVariables['fills/0/color'])?.name,
      canUndo: store.undo.canUndo,
    }`)
  expect(facts).toEqual({
    title: 'Demo — Brivel Design',
    sections: ['Components', 'App Preview', 'Effects'],
    components: ['Avatar', 'Badge', 'Card', 'Input', 'Tag'],
    variants: [2],
    sidebarFill: 'Background',
    canUndo: false,
  })
  // The Sidebar's middle on screen, with the view fitted on it.
  const point = await withStore<{ x: number; y: number }>(page, `
    const sidebar = store.graph.flattenTree(store.state.currentPageId).map((entry) => entry.node).find((node) => node.name === 'Sidebar')
    store.setSelectedIds(new Set([sidebar.id]))
    store.zoomToSelection()
    store.setSelectedIds(new Set())
    store.variables.setActiveMode('col-primitives', 'dark')
    // Layer blend modes blank the whole software-GL canvas of this browser (a renderer fault, reported);
    // the frame that holds them is hidden so that the Sidebar's colour can be read at all.
    const stack = store.graph.flattenTree(store.state.currentPageId).map((entry) => entry.node).find((node) => node.name === 'Blend Mode Stack')
    store.graph.updateNode(stack.id, { visible: false })
    store.requestRender()
    const at = store.graph.getAbsolutePosition(sidebar.id)
    const canvas = document.querySelector('[data-test-id="canvas-element"]').getBoundingClientRect()
    const { zoom, panX, panY } = store.state
    return { x: canvas.left + (at.x + sidebar.width / 2) * zoom + panX, y: canvas.top + (at.y + sidebar.height / 2) * zoom + panY }`)
  await expect.poll(() => pixelAt(page, Math.round(point.x), Math.round(point.y)), { timeout: 20_000 }).toEqual([31, 31, 33])
  await page.screenshot({ path: 'test-results/workspace-demo.png' })

  const empty = await openWorkspace('/demo?test')
  expect(await withStore(empty, `return store.getChildren(store.state.currentPageId).length`)).toBe(0)
})

test('a text in a font nobody has raises the banner, which selects its layer and retries once when pressed twice', async () => {
  const page = await openWorkspace()
  const textId = await withStore<string>(page, `
    const node = store.graph.createNode('TEXT', store.state.currentPageId, { name: 'Ghost', text: 'Hello', fontFamily: 'No Such Font', fontSize: 24, width: 120, height: 30 })
    store.requestRender()
    return node.id`)
  const banner = byTestId(page, 'font-status-banner')
  await expect.poll(() => byTestId(page, 'font-status-toggle').textContent(), { timeout: 20_000 }).toBe('1 font face is unavailable or substituted')
  await byTestId(page, 'font-status-select').click()
  expect(await withStore(page, `return [...store.state.selectedIds]`)).toEqual([textId])
  await withStore(page, `
    window.__retries = 0
    store.onPreparationEvent('preparation:started', (started) => { if (started.kind === 'font-retry') window.__retries++ })`)
  await byTestId(page, 'font-status-retry').evaluate((button: HTMLButtonElement) => {
    button.click()
    button.click()
  })
  await expect.poll(() => byTestId(page, 'font-status-retry').textContent(), { timeout: 20_000 }).toBe('Retry fonts')
  expect(await page.evaluate(() => (window as unknown as { __retries: number }).__retries)).toBe(1)
  await banner.getByRole('button', { name: 'Show font issues' }).click()
  expect(await byTestId(page, 'font-status-issue').allTextContents()).toEqual([expect.stringMatching(/^No Such Font Regular\s*(→ \S.*|— no substitute available)\s*1 affected layer$/)])
})

test('a right click selects the node under the pointer and opens the canvas menu, whose commands act on it', async () => {
  const page = await openWorkspace()
  await expect.poll(() => byTestId(page, 'canvas-element').getAttribute('data-ready'), { timeout: 30_000 }).toBe('1')
  const at = await withStore<{ x: number; y: number; id: string }>(page, `
    const node = store.graph.createNode('RECTANGLE', store.state.currentPageId, { name: 'Target', x: 100, y: 100, width: 120, height: 80,
      fills: [{ type: 'SOLID', color: { r: 0.2, g: 0.4, b: 0.9, a: 1 }, opacity: 1, visible: true }] })
    store.requestRender()
    const box = document.querySelector('[data-test-id="canvas-element"]').getBoundingClientRect()
    const { zoom, panX, panY } = store.state
    return { x: box.left + 160 * zoom + panX, y: box.top + 140 * zoom + panY, id: node.id }`)
  await page.mouse.click(at.x, at.y, { button: 'right' })
  const menu = byTestId(page, 'canvas-menu')
  await menu.waitFor()
  expect(await withStore(page, `return [...store.state.selectedIds]`)).toEqual([at.id])
  const items = await menu.getByRole('menuitem').allTextContents()
  expect(items.slice(0, 6).map((text) => /^[A-Z][a-z]+( [a-z]+( [a-z]+)?)?/.exec(text.trim())?.[0])).toEqual(['Copy', 'Cut', 'Paste here', 'Paste to replace', 'Duplicate', 'Delete'])
  await page.screenshot({ path: 'test-results/workspace-canvas-menu.png' })
  await menu.getByRole('menuitem', { name: /^Copy/ }).first().click()
  await page.mouse.click(at.x, at.y, { button: 'right' })
  await menu.getByRole('menuitem', { name: /^Delete/ }).click()
  expect(await withStore(page, `return store.getChildren(store.state.currentPageId).length`)).toBe(0)

  await page.mouse.click(at.x, at.y, { button: 'right' })
  await menu.waitFor()
  expect(await withStore(page, `return store.state.selectedIds.size`)).toBe(0)
  expect(await menu.getByRole('menuitem', { name: /^Copy/ }).getAttribute('data-disabled')).toBe('')
  await menu.getByRole('menuitem', { name: 'Paste here' }).click()
  // The copy comes back once, named as it was, where the menu was opened.
  await expect
    .poll(() => withStore(page, `return store.getChildren(store.state.currentPageId).map((node) => node.name)`))
    .toEqual(['Target'])
})

test('in German the workspace speaks German', async () => {
  const page = await openApp(browser(), '/', (page) => page.addInitScript(() => localStorage.setItem('brivel-design-locale', 'de')))
  opened.push(page)
  await expect.poll(() => byTestId(page, 'toolbar-tool-select').getAttribute('aria-label')).toBe('Verschieben')
  expect(await byTestId(page, 'properties-panel').getByRole('tab').allTextContents()).toEqual(['Design', 'Code', 'KI'])
  expect(await byTestId(page, 'toolbar-flyout-rectangle').getAttribute('aria-label')).toBe('Rechteck-Optionen')
  expect(await byTestId(page, 'tab-new').getAttribute('aria-label')).toBe('Neuer Tab')
})
