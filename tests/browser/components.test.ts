// Components, instances and variant sets made with the app's keys and menus, edited on the canvas, saved and reopened.
import { readFileSync } from 'node:fs'
import { expect, test } from 'vitest'
import type { Page } from 'playwright-core'
import { openApp, useChromium } from './app-page'

const browser = useChromium()

const STORE = 'window.zavezaDudove.getStore()'

/** Without the pickers a save is a download and an open is a file input, both of which the test can drive. */
async function onDocument(steps: (page: Page) => Promise<void>): Promise<void> {
  const page = await openApp(browser(), '/', (opened) =>
    opened.addInitScript(() => {
      delete (window as { showSaveFilePicker?: unknown }).showSaveFilePicker
      delete (window as { showOpenFilePicker?: unknown }).showOpenFilePicker
    }),
  )
  try {
    await expect.poll(() => page.locator('[data-test-id="canvas-element"]').getAttribute('data-ready'), { timeout: 30_000 }).toBe('1')
    await page.locator('[data-test-id="canvas-element"]').focus()
    await steps(page)
  } finally {
    await page.close()
  }
}

const run = <T>(page: Page, body: string) => page.evaluate(`(() => { const store = ${STORE}; ${body} })()`) as Promise<T>

/** Two frames named as variants, each with a text "Label"; answers their ids. */
const addButtons = (page: Page) =>
  run<string[]>(
    page,
    `return ['Button/Primary/Large', 'Button/Secondary/Small'].map((name, k) => {
      const frame = store.graph.createNode('FRAME', store.state.currentPageId, { name, x: 40 + k * 200, y: 60, width: 120, height: 40 })
      store.graph.createNode('TEXT', frame.id, { name: 'Label', x: 10, y: 10, width: 100, height: 20, text: 'Label' })
      return frame.id
    })`,
  )

const select = (page: Page, ids: string[]) => run(page, `store.setSelectedIds(new Set(${JSON.stringify(ids)}))`)

test('Ctrl+Alt+K makes components; Ctrl+Shift+K makes a set with Variant and Property 2, and one undo brings the names back', () =>
  onDocument(async (page) => {
    const ids = await addButtons(page)
    for (const id of ids) {
      await select(page, [id])
      await page.keyboard.press('Control+Alt+K')
    }
    const types = () => run<string[]>(page, `return store.graph.getNode(store.state.currentPageId).childIds.map((id) => store.graph.getNode(id).type)`)
    expect(await types()).toEqual(['COMPONENT', 'COMPONENT'])
    await select(page, ids)
    await page.keyboard.press('Control+Shift+K')
    const set = await run<{ type: string; properties: string[] }>(
      page,
      `const set = store.graph.getNode(store.graph.getNode(store.state.currentPageId).childIds[0]);
       return { type: set.type, properties: set.componentPropertyDefinitions.map((definition) => definition.name) }`,
    )
    expect(set).toEqual({ type: 'COMPONENT_SET', properties: ['Variant', 'Property 2'] })
    await page.keyboard.press('Control+Z')
    expect(await run(page, `return ${JSON.stringify(ids)}.map((id) => store.graph.getNode(id).name)`)).toEqual(['Button/Primary/Large', 'Button/Secondary/Small'])
  }))

test('an instance text edited on the canvas keeps its text when the component fill changes, and all of it survives save and reopen', () =>
  onDocument(async (page) => {
    const [componentId, otherId] = await addButtons(page)
    await select(page, [componentId!])
    await page.keyboard.press('Control+Alt+K')
    await page.getByRole('menuitem', { name: 'Object' }).click()
    await page.getByRole('menuitem', { name: 'Create instance' }).click()
    const instance = await run<{ id: string; label: string }>(
      page,
      `const instance = store.getSelectedNode(); return { id: instance.id, label: instance.childIds[0] }`,
    )
    expect(await run(page, `return store.graph.getNode(${JSON.stringify(instance.id)}).type`)).toBe('INSTANCE')

    await select(page, [instance.label])
    await page.keyboard.press('Enter')
    await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute('data-test-id'))).toBe('text-edit-input')
    await page.keyboard.type('Buy now')
    await page.keyboard.press('Escape')
    const red = { type: 'SOLID', color: { r: 1, g: 0, b: 0, a: 1 }, opacity: 1, visible: true }
    await run(page, `store.updateNodeWithUndo(${JSON.stringify(componentId)}, { fills: [${JSON.stringify(red)}] }, 'Fill')`)
    const state = () =>
      run<{ text: string; fill: unknown }>(
        page,
        `const instance = store.graph.getNode(store.graph.getNode(store.state.currentPageId).childIds.map((id) => store.graph.getNode(id)).find((node) => node.type === 'INSTANCE').id);
         return { text: store.graph.getNode(instance.childIds[0]).text, fill: instance.fills[0]?.color }`,
      )
    await expect.poll(state).toEqual({ text: 'Buy now', fill: red.color })
    await select(page, [otherId!])
    await page.keyboard.press('Control+Alt+K')
    await select(page, [componentId!, otherId!])
    await page.keyboard.press('Control+Shift+K')
    const saved = () =>
      run<{ type: string; properties: string[] }[]>(
        page,
        `const nodes = store.graph.getNode(store.state.currentPageId).childIds.map((id) => store.graph.getNode(id));
         return nodes.map((node) => ({ type: node.type, properties: node.componentPropertyDefinitions.map((definition) => definition.name) }))`,
      )
    const before = await saved()
    expect(before.map((node) => node.type).sort()).toEqual(['COMPONENT_SET', 'INSTANCE'])

    page.once('dialog', (dialog) => void dialog.accept('Buttons'))
    const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Control+S')])
    const bytes = readFileSync(await download.path())
    await page.getByRole('menuitem', { name: 'File' }).click()
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.getByRole('menuitem', { name: 'Open…' }).click()])
    await run(page, `store.savedBeforeReopen = true`)
    await chooser.setFiles({ name: 'Buttons.fig', mimeType: 'application/octet-stream', buffer: bytes })
    await expect.poll(() => run(page, `return !store.savedBeforeReopen && store.graph.getNode(store.state.currentPageId).childIds.length`), { timeout: 20_000 }).toBe(2)
    expect(await saved()).toEqual(before)
    expect(await state()).toEqual({ text: 'Buy now', fill: red.color })
  }))
