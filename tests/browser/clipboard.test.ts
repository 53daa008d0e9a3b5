// Duplicate, delete, copy and paste of layers in the running app, through Chromium's real clipboard.
import { existsSync, readFileSync } from 'node:fs'
import { expect, test } from 'vitest'
import type { Page } from 'playwright-core'
import { baseUrl, openApp, useChromium } from './app-page'

const browser = useChromium()

const STORE = 'window.zavezaDudove.getStore()'
const FIGMA_FRAME = '../shared/fixtures/clipboard/frame-with-r-g-b-rect.clipboard.html'

interface TreeNode {
  name: string
  type: string
  children: TreeNode[]
}

async function onDocument(steps: (page: Page) => Promise<void>): Promise<void> {
  await browser().context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: baseUrl })
  const page = await openApp(browser())
  try {
    await expect.poll(() => page.locator('[data-test-id="canvas-element"]').getAttribute('data-ready'), { timeout: 30_000 }).toBe('1')
    // The clipboard outlives the page: each test starts from an empty one.
    await page.evaluate(() => navigator.clipboard.writeText(''))
    await steps(page)
  } finally {
    await page.close()
  }
}

/** A frame "Card" holding an image-filled rectangle and a text, selected; answers its id and the image key. */
function addCard(page: Page): Promise<{ id: string; imageKey: string }> {
  return page.evaluate(async () => {
    type Store = {
      graph: { createNode(type: string, parentId: string, fields: object): { id: string }; images: Map<string, Uint8Array> }
      state: { currentPageId: string }
      setSelectedIds(ids: Set<string>): void
    }
    const store = (window.zavezaDudove as unknown as { getStore(): Store }).getStore()
    const png = Uint8Array.from(atob('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg=='), (c) => c.charCodeAt(0))
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-1', png))
    const imageKey = [...digest].map((byte) => byte.toString(16).padStart(2, '0')).join('')
    store.graph.images.set(imageKey, png)
    const card = store.graph.createNode('FRAME', store.state.currentPageId, { name: 'Card', x: 40, y: 60, width: 200, height: 120 })
    const image = { type: 'IMAGE', imageHash: imageKey, imageScaleMode: 'FILL', color: { r: 0, g: 0, b: 0, a: 1 }, opacity: 1, visible: true }
    store.graph.createNode('RECTANGLE', card.id, { name: 'Photo', x: 10, y: 10, width: 80, height: 80, fills: [image] })
    store.graph.createNode('TEXT', card.id, { name: 'Title', x: 100, y: 10, width: 80, height: 20, text: 'Title' })
    store.setSelectedIds(new Set([card.id]))
    return { id: card.id, imageKey }
  })
}

/** The current page's layer tree: names, types, children. */
const pageTree = (page: Page) =>
  page.evaluate(`(() => {
    const store = ${STORE}
    const tree = (id) => { const node = store.graph.getNode(id); return { name: node.name, type: node.type, children: node.childIds.map(tree) } }
    return store.graph.getNode(store.state.currentPageId).childIds.map(tree)
  })()`) as Promise<TreeNode[]>

const selectedBoxes = (page: Page) =>
  page.evaluate(`[...${STORE}.state.selectedIds].map((id) => (({ name, x, y, parentId }) => ({ name, x, y, parentId }))(${STORE}.graph.getNode(id)))`) as Promise<
    { name: string; x: number; y: number; parentId: string }[]
  >

const clipboardHtml = (page: Page) =>
  page.evaluate(async () => {
    for (const item of await navigator.clipboard.read()) if (item.types.includes('text/html')) return (await item.getType('text/html')).text()
    return ''
  })

async function focusCanvas(page: Page): Promise<void> {
  await page.locator('[data-test-id="canvas-element"]').focus()
}

test('Ctrl+D gives "Card copy" 20 right and down; Delete removes it; Delete and Backspace in the zoom field remove nothing', () =>
  onDocument(async (page) => {
    await addCard(page)
    await focusCanvas(page)
    await page.keyboard.press('Control+D')
    expect(await selectedBoxes(page)).toMatchObject([{ name: 'Card copy', x: 60, y: 80 }])
    await page.keyboard.press('Delete')
    expect((await pageTree(page)).map((node) => node.name)).toEqual(['Card'])
    await page.keyboard.press('Control+Z')
    expect((await pageTree(page)).map((node) => node.name)).toEqual(['Card', 'Card copy'])

    await page.locator('[data-test-id="zoom-trigger"]').click()
    await page.locator('[data-test-id="zoom-field"]').click()
    const field = page.locator('[data-test-id="zoom-input"]')
    await field.waitFor()
    await field.press('Delete')
    await field.press('Backspace')
    await page.keyboard.press('Escape')
    expect((await pageTree(page)).map((node) => node.name)).toEqual(['Card', 'Card copy'])
  }))

test('a frame with an image and a text copied in one tab pastes into another with the same tree and the image, in Figma form', () =>
  onDocument(async (page) => {
    const { imageKey } = await addCard(page)
    const tree = await pageTree(page)
    await focusCanvas(page)
    await page.keyboard.press('Control+C')
    await expect.poll(() => clipboardHtml(page), { timeout: 10_000 }).toContain('(figmeta)')
    expect(await clipboardHtml(page)).toContain('(figma)')

    await page.keyboard.press('Control+N')
    await expect.poll(() => page.evaluate(`${STORE}.graph.getNode(${STORE}.state.currentPageId).childIds.length`), { timeout: 10_000 }).toBe(0)
    await focusCanvas(page)
    await page.keyboard.press('Control+V')
    await expect.poll(() => pageTree(page), { timeout: 10_000 }).toEqual(tree)
    expect(await page.evaluate(`${STORE}.graph.images.has(${JSON.stringify(imageKey)})`)).toBe(true)
    await page.screenshot({ path: '/tmp/clipboard-two-tabs.png' })
  }))

test('paste to replace swaps the selected layer for the copy in one undo step', () =>
  onDocument(async (page) => {
    await addCard(page)
    const target = await page.evaluate(`(() => {
      const store = ${STORE}
      const frame = store.graph.createNode('FRAME', store.state.currentPageId, { name: 'Slot', x: 400, y: 300, width: 100, height: 100 })
      return store.graph.createNode('ELLIPSE', frame.id, { name: 'Dot', x: 10, y: 10, width: 20, height: 20 }).id
    })()`)
    await focusCanvas(page)
    await page.keyboard.press('Control+C')
    await expect.poll(() => clipboardHtml(page), { timeout: 10_000 }).toContain('(figma)')
    await page.evaluate(`${STORE}.setSelectedIds(new Set([${JSON.stringify(target)}]))`)
    const before = await page.evaluate(`${STORE}.undo.undoStack.length`)
    await page.keyboard.press('Control+Shift+R')
    await expect.poll(async () => (await pageTree(page)).find((node) => node.name === 'Slot')?.children.map((child) => child.name), { timeout: 10_000 }).toEqual(['Card'])
    expect(await page.evaluate(`${STORE}.undo.undoStack.length`)).toBe((before as number) + 1)
    await page.keyboard.press('Control+Z')
    expect((await pageTree(page)).find((node) => node.name === 'Slot')?.children.map((child) => child.name)).toEqual(['Dot'])
  }))

test.skipIf(!existsSync(FIGMA_FRAME))('a Figma payload on the clipboard pastes as layers; plain text pastes nothing', () =>
  onDocument(async (page) => {
    const html = readFileSync(FIGMA_FRAME, 'utf8')
    const write = (type: string, text: string) =>
      page.evaluate(({ type, text }) => navigator.clipboard.write([new ClipboardItem({ [type]: new Blob([text], { type }) })]), { type, text })
    await write('text/plain', 'just words')
    await focusCanvas(page)
    await page.keyboard.press('Control+V')
    await write('text/html', html)
    await page.keyboard.press('Control+V')
    await expect.poll(async () => (await pageTree(page)).length, { timeout: 10_000 }).toBe(1)
    const [frame] = await pageTree(page)
    expect(frame).toMatchObject({ type: 'FRAME' })
    expect(frame!.children.map((child) => child.type)).toEqual(['ROUNDED_RECTANGLE', 'ROUNDED_RECTANGLE', 'ROUNDED_RECTANGLE'])
  }))

test('Copy and Paste from the Edit menu bring the image along', () =>
  onDocument(async (page) => {
    const { imageKey } = await addCard(page)
    const edit = async (item: string) => {
      await page.getByRole('menuitem', { name: 'Edit' }).click()
      await page.locator(`[data-menu-id="${item}"]`).click()
    }
    await edit('copy')
    await expect.poll(() => clipboardHtml(page), { timeout: 10_000 }).toContain('(figma)')
    await page.evaluate(`(() => {
      const store = ${STORE}
      store.graph.images.clear()
      store.setSelectedIds(new Set())
    })()`)
    await edit('paste')
    await expect.poll(async () => (await pageTree(page)).length, { timeout: 10_000 }).toBe(2)
    expect(await page.evaluate(`${STORE}.graph.images.has(${JSON.stringify(imageKey)})`)).toBe(true)
  }))
