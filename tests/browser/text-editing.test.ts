// Editing a text in place on the canvas: caret keys, styles of the selected characters, input methods, clusters.
import { expect, test } from 'vitest'
import type { Page } from 'playwright-core'
import { openApp, useChromium } from './app-page'

const browser = useChromium()

const STORE = 'window.zavezaDudove.getStore()'

/** Runs the steps on a fresh document page, closed afterwards whatever happens. */
async function onDocument(steps: (page: Page) => Promise<void>): Promise<void> {
  const page = await openApp(browser())
  try {
    await expect.poll(() => page.locator('[data-test-id="canvas-element"]').getAttribute('data-ready'), { timeout: 30_000 }).toBe('1')
    await steps(page)
  } finally {
    await page.close()
  }
}

/** A text at 100,100 (zoom 1, no pan) and its id. */
function addText(page: Page, text: string, textAutoResize = 'NONE'): Promise<string> {
  return page.evaluate(
    ({ text, textAutoResize }) => {
      type Store = {
        graph: { createNode(type: string, parentId: string, fields: object): { id: string } }
        state: { currentPageId: string; panX: number; panY: number; zoom: number }
        requestRender(): void
      }
      const store = (window.zavezaDudove as unknown as { getStore(): Store }).getStore()
      Object.assign(store.state, { panX: 0, panY: 0, zoom: 1 })
      const node = store.graph.createNode('TEXT', store.state.currentPageId, { x: 100, y: 100, width: textAutoResize === 'NONE' ? 300 : 30, height: 40, text, fontSize: 24, textAutoResize })
      store.requestRender()
      return node.id
    },
    { text, textAutoResize },
  )
}

async function startEditing(page: Page, id: string): Promise<void> {
  await page.evaluate(`${STORE}.textEditing.startTextEditing(${JSON.stringify(id)})`)
  await page.locator('[data-test-id="text-edit-input"]').waitFor({ state: 'attached' })
  await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute('data-test-id'))).toBe('text-edit-input')
}

const nodeOf = (page: Page, id: string) => page.evaluate(`(({ text, styleRuns, fontWeight }) => ({ text, styleRuns, fontWeight }))(${STORE}.graph.getNode(${JSON.stringify(id)}))`) as Promise<{ text: string; styleRuns: { start: number; length: number; style: { fontWeight?: number } }[] }>
const undoLabels = (page: Page) => page.evaluate(`${STORE}.undo.undoStack.map((entry) => entry.label)`) as Promise<string[]>

test('typing, word-wise deletion and caret keys change the node at once and commit as one "Edit text"', () =>
  onDocument(async (page) => {
    const id = await addText(page, 'Hello world')
    await startEditing(page, id)
    await page.keyboard.press('Alt+Backspace')
    expect((await nodeOf(page, id)).text).toBe('Hello ')
    await page.keyboard.type('there')
    await page.keyboard.press('Home')
    await page.keyboard.press('Shift+ArrowRight')
    await page.keyboard.type('J')
    expect((await nodeOf(page, id)).text).toBe('Jello there')
    await page.screenshot({ path: '/tmp/text-editing-caret.png' })
    expect(await undoLabels(page)).toEqual([])
    await page.keyboard.press('Escape')
    expect(await page.evaluate(`${STORE}.state.editingTextId`)).toBeNull()
    expect(await page.evaluate(() => document.activeElement?.getAttribute('data-test-id'))).toBe('canvas-element')
    expect(await undoLabels(page)).toEqual(['Edit text'])
    await page.keyboard.press('Control+Z')
    expect((await nodeOf(page, id)).text).toBe('Hello world')
  }))

test('a double-click on a word selects it; Ctrl+B, then typing: the word bolds in one "Toggle bold", the typing is one "Edit text"', () =>
  onDocument(async (page) => {
    const id = await addText(page, 'one two')
    const canvas = (await page.locator('[data-test-id="canvas-element"]').boundingBox())!
    await page.mouse.dblclick(canvas.x + 165, canvas.y + 118)
    await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute('data-test-id'))).toBe('text-edit-input')
    await page.keyboard.press('Control+B')
    expect((await nodeOf(page, id)).styleRuns).toEqual([{ start: 4, length: 3, style: { fontWeight: 700 } }])
    await page.screenshot({ path: '/tmp/text-editing-bold.png' })
    await page.keyboard.press('End')
    await page.keyboard.type('!')
    await page.keyboard.press('Escape')
    expect(await undoLabels(page)).toEqual(['Toggle bold', 'Edit text'])
    expect(await nodeOf(page, id)).toMatchObject({ text: 'one two!', styleRuns: [{ start: 4, length: 3 }] })
  }))

test('an input-method composition commits its text once', () =>
  onDocument(async (page) => {
    const id = await addText(page, 'ab')
    await startEditing(page, id)
    const cdp = await page.context().newCDPSession(page)
    await cdp.send('Input.imeSetComposition', { text: 'n', selectionStart: 1, selectionEnd: 1 })
    await cdp.send('Input.imeSetComposition', { text: 'ni', selectionStart: 2, selectionEnd: 2 })
    expect((await nodeOf(page, id)).text).toBe('abni')
    await cdp.send('Input.insertText', { text: '你' })
    await expect.poll(async () => (await nodeOf(page, id)).text).toBe('ab你')
    await page.keyboard.type('c')
    expect((await nodeOf(page, id)).text).toBe('ab你c')
  }))

test('backspace after a skin-toned emoji removes it whole, and the caret steps over a flag in one press', () =>
  onDocument(async (page) => {
    const id = await addText(page, 'ok👍🏽')
    await startEditing(page, id)
    await page.keyboard.press('Backspace')
    expect((await nodeOf(page, id)).text).toBe('ok')
    await page.keyboard.type('🇸🇮')
    await page.keyboard.press('ArrowLeft')
    await page.keyboard.type('x')
    expect((await nodeOf(page, id)).text).toBe('okx🇸🇮')
  }))

test('a self-sizing text grows while it is typed into, and undo gives back its width', () =>
  onDocument(async (page) => {
    const id = await addText(page, 'Hi', 'WIDTH_AND_HEIGHT')
    const width = () => page.evaluate(`${STORE}.graph.getNode(${JSON.stringify(id)}).width`) as Promise<number>
    await startEditing(page, id)
    await page.keyboard.type(' there, a longer line')
    expect(await width()).toBeGreaterThan(200)
    await page.keyboard.press('Escape')
    await page.keyboard.press('Control+Z')
    expect(await width()).toBe(30)
  }))
