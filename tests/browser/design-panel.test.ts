import tailwindcss from '@tailwindcss/vite'
import vue from '@vitejs/plugin-vue'
import type { Page } from 'playwright-core'
import { expect, test } from 'vitest'
import { closeHarness, harnessSuite } from './harness-page'
import type { DesignPanelHarness } from './design-panel-page/main'
import { FONT_PROVIDERS_STORAGE_KEY } from '../../web/platform/storage/local-storage'

// The design panel over a test editor in Chromium: which sections show, typed values, export settings,
// frame presets, the colour picker's one edit, variable creation, the variables dialog and the font settings.

const suite = harnessSuite('tests/browser/design-panel-page/index.html', [vue(), tailwindcss()])

type HarnessWindow = Window & { harness: DesignPanelHarness }

async function opened(setup: (harness: DesignPanelHarness) => unknown): Promise<{ page: Page; made: unknown }> {
  const page = await suite.open()
  const made = await page.evaluate(`(${setup.toString()})(window.harness)`)
  return { page, made }
}
const run = <T>(page: Page, body: (harness: DesignPanelHarness) => T) => page.evaluate(`(${body.toString()})(window.harness)`) as Promise<T>
const sections = (page: Page) => page.locator('[data-test-id="design-panel"] [data-section]').evaluateAll((nodes) => nodes.map((node) => node.getAttribute('data-section')))
const undoCount = (page: Page) => run(page, (harness) => harness.undoCount())
/** The font settings summary as label → value. */
const fontSummary = (page: Page) =>
  page.locator('[data-test-id="font-settings-summary"]').evaluate((list) => {
    const cells = [...list.children].map((cell) => cell.textContent!.trim())
    return Object.fromEntries(cells.flatMap((cell, index) => (index % 2 ? [] : [[cell, cells[index + 1]]])))
  }) as Promise<Record<string, string>>

async function typeInto(page: Page, field: ReturnType<Page['locator']>, text: string): Promise<void> {
  await field.focus()
  await page.keyboard.press('Control+A')
  await page.keyboard.type(text)
  await page.keyboard.press('Enter')
}

test('a rectangle shows Position, Constraints, Layout, Appearance, Fill, Stroke, Effects and Export; a rectangle and a text show "2 layers" and no Typography', async () => {
  const { page, made } = await opened((harness) => {
    const frame = harness.add('FRAME', { width: 400, height: 400 })
    const rectangle = harness.add('RECTANGLE', {}, frame)
    const text = harness.add('TEXT', { text: 'Hi' })
    harness.select([rectangle])
    return [rectangle, text]
  })
  const [rectangle, text] = made as string[]
  await expect.poll(() => sections(page)).toEqual(['Position', 'Constraints', 'Layout', 'Appearance', 'Fill', 'Stroke', 'Effects', 'Export'])
  await page.evaluate((ids) => (window as unknown as HarnessWindow).harness.select(ids), [rectangle!, text!])
  await expect.poll(() => page.locator('[data-test-id="design-header"]').textContent()).toContain('2 layers')
  expect(await sections(page)).not.toContain('Typography')
  await page.evaluate((ids) => (window as unknown as HarnessWindow).harness.select(ids), [text!])
  await expect.poll(() => sections(page)).toContain('Typography')
  await closeHarness(page)
})

test('with nothing selected: Page, Variables and Export; a hex typed as the page background and an opacity set the page colour', async () => {
  const { page } = await opened((harness) => harness.select([]))
  await expect.poll(() => sections(page)).toEqual(['Page', 'Variables', 'Export'])
  await typeInto(page, page.getByRole('textbox', { name: 'Page background' }), '1e1e1e')
  await typeInto(page, page.locator('[data-test-id="page-color-opacity"]'), '50')
  await expect.poll(() => run(page, (harness) => harness.store.state.pageColor)).toEqual({ r: 30 / 255, g: 30 / 255, b: 30 / 255, a: 0.5 })
  await page.screenshot({ path: 'test-results/design-panel-page-colour.png' })
  await closeHarness(page)
})

test('150 typed into a fill opacity stores 1; scrubbing W changes the width live and the release is one undo step', async () => {
  const { page, made } = await opened((harness) =>
    harness.add('RECTANGLE', { fills: [{ type: 'SOLID', color: { r: 1, g: 0, b: 0, a: 1 }, opacity: 0.5, visible: true }] }),
  )
  const id = made as string
  await typeInto(page, page.locator('[data-test-id="fills-opacity"]'), '150')
  await expect.poll(() => page.evaluate((node) => (window as unknown as HarnessWindow).harness.node(node)!.fills[0]!.opacity, id)).toBe(1)

  const before = await undoCount(page)
  const field = (await page.locator('[data-test-id="layout-width"]').boundingBox())!
  await page.mouse.move(field.x + 20, field.y + field.height / 2)
  await page.mouse.down()
  await page.mouse.move(field.x + 40, field.y + field.height / 2, { steps: 4 })
  const live = await page.evaluate((node) => (window as unknown as HarnessWindow).harness.node(node)!.width, id)
  expect(live).toBeGreaterThan(100)
  expect(await undoCount(page)).toBe(before)
  await page.mouse.move(field.x + 60, field.y + field.height / 2, { steps: 4 })
  await page.mouse.up()
  expect(await page.evaluate((node) => (window as unknown as HarnessWindow).harness.node(node)!.width, id)).toBeGreaterThan(live)
  expect(await undoCount(page)).toBe(before + 1)
  await closeHarness(page)
})

test('Add export twice gives 1x and 2x PNG; typed scales are read as the field shows them', async () => {
  const { page, made } = await opened((harness) => harness.add('RECTANGLE'))
  const id = made as string
  const settings = () => page.evaluate((node) => (window as unknown as HarnessWindow).harness.node(node)!.exportSettings, id)
  const add = page.getByRole('button', { name: 'Add export' })
  await add.click()
  await add.click()
  expect(await settings()).toEqual([{ scale: 1, format: 'png' }, { scale: 2, format: 'png' }])
  const scale = page.locator('[data-test-id="export-scale"]').first()
  for (const [typed, stored] of [['2.5x', 2.5], ['5000', 1024], ['2,5', 2.5], ['0', 2.5]] as const) {
    await typeInto(page, scale, typed)
    expect((await settings())[0]!.scale, typed).toBe(stored)
    expect(await scale.inputValue()).toBe(`${stored}x`)
  }
  await closeHarness(page)
})

test('a 402 × 874 frame shows "iPhone 17" in the preset select, also when named after another preset of that size; 401 × 874 shows "Custom"', async () => {
  const { page, made } = await opened((harness) => harness.add('FRAME', { width: 402, height: 874, name: 'iPhone 16 & 17 Pro' }))
  const preset = page.locator('[data-test-id="frame-preset"]').getByRole('combobox', { name: 'Frame preset' })
  await expect.poll(() => preset.textContent()).toContain('iPhone 17')
  await page.evaluate((id) => (window as unknown as HarnessWindow).harness.store.updateNodeWithUndo(id, { width: 401 }, 'Resize'), made as string)
  await expect.poll(() => preset.textContent()).toContain('Custom')
  await closeHarness(page)
})

test('on black, the HSB hue gives saturation and brightness 100; Escape restores black without a step, closing after a change records one', async () => {
  const { page, made } = await opened((harness) =>
    harness.add('RECTANGLE', { fills: [{ type: 'SOLID', color: { r: 0, g: 0, b: 0, a: 1 }, opacity: 1, visible: true }] }),
  )
  const color = () => page.evaluate((node) => (window as unknown as HarnessWindow).harness.node(node)!.fills[0]!.color, made as string)
  const before = await undoCount(page)
  await page.locator('[data-test-id="fill-swatch"]').click()
  await page.getByRole('combobox', { name: 'Color format' }).click()
  await page.getByRole('option', { name: 'HSB' }).click()
  await page.getByRole('slider', { name: 'Hue' }).first().focus()
  await page.keyboard.press('ArrowRight')
  const fields = page.locator('[data-test-id="hsb-fields"]')
  await expect.poll(() => fields.getByRole('spinbutton', { name: 'Saturation' }).getAttribute('aria-valuenow')).toBe('100')
  expect(await fields.getByRole('spinbutton', { name: 'Brightness' }).getAttribute('aria-valuenow')).toBe('100')
  expect((await color()).r).toBe(1)
  await page.keyboard.press('Escape')
  await expect.poll(color).toEqual({ r: 0, g: 0, b: 0, a: 1 })
  expect(await undoCount(page)).toBe(before)

  await page.locator('[data-test-id="fill-swatch"]').click()
  await page.getByRole('slider', { name: 'Hue' }).first().focus()
  await page.keyboard.press('ArrowRight')
  await page.keyboard.press('ArrowRight')
  await page.mouse.click(5, 5)
  await expect.poll(() => page.locator('[data-test-id="color-picker-panel"]').count()).toBe(0)
  expect((await color()).r).toBe(1)
  expect(await undoCount(page)).toBe(before + 1)
  await closeHarness(page)
})

test('"Create color variable from #3B82F6" named Brand makes "Colors" with "Mode 1" and the fill shows the pill "Brand"', async () => {
  const { page } = await opened((harness) =>
    harness.add('RECTANGLE', { fills: [{ type: 'SOLID', color: { r: 0x3b / 255, g: 0x82 / 255, b: 0xf6 / 255, a: 1 }, opacity: 1, visible: true }] }),
  )
  await page.locator('[data-test-id="section-fills"]').locator('[data-test-id="variable-binding-trigger"]').click()
  await page.getByRole('button', { name: 'Create color variable from #3B82F6' }).click()
  await page.getByRole('textbox', { name: 'Variable name' }).fill('Brand')
  await page.getByRole('button', { name: 'Create', exact: true }).click()
  await expect.poll(() => page.locator('[data-test-id="section-fills"]').locator('[data-test-id="binding-pill"]').textContent()).toBe('Brand')
  const collections = await run(page, (harness) => [...harness.store.graph.variableCollections.values()].map((c) => [c.name, c.modes.map((m) => m.name)]))
  expect(collections).toEqual([['Colors', ['Mode 1']]])
  await closeHarness(page)
})

test('the variables dialog: a second mode, a boolean variable read from "TRUE" and "yes", no deleting the last mode, and a Name column resized by its handle', async () => {
  const { page } = await opened(() => null)
  await page.getByRole('button', { name: 'Open variables' }).click()
  const dialog = page.locator('[data-test-id="variables-dialog"]')
  await dialog.getByRole('button', { name: 'Create collection' }).click()
  await dialog.getByRole('button', { name: 'Add mode' }).click()
  await expect.poll(() => dialog.locator('[data-test-id="mode-header"]').count()).toBe(2)
  await dialog.locator('[data-test-id="variables-add"]').click()
  await page.locator('[data-test-id="variables-add-boolean"]').click()
  const value = () => run(page, (harness) => Object.values([...harness.store.graph.variables.values()][0]!.valuesByMode)[0])
  const cell = dialog.locator('[data-test-id="variable-value"]').first()
  for (const [typed, stored] of [['TRUE', true], ['yes', false]] as const) {
    await cell.fill(typed)
    await cell.press('Enter')
    await expect.poll(value).toBe(stored)
  }
  await dialog.locator('[data-test-id="mode-header"]').nth(1).getByRole('button', { name: 'Mode actions' }).click()
  await page.getByRole('menuitem', { name: 'Delete mode' }).click()
  await expect.poll(() => dialog.locator('[data-test-id="mode-header"]').count()).toBe(1)
  await dialog.locator('[data-test-id="mode-header"]').getByRole('button', { name: 'Mode actions' }).click()
  expect(await page.getByRole('menuitem', { name: 'Delete mode' }).getAttribute('data-disabled')).toBe('')
  await page.keyboard.press('Escape')

  // The Name column follows its handle up to 400 px; a double click on the handle resets it to 200.
  const name = dialog.getByRole('columnheader', { name: 'Name' })
  const handle = (await name.locator('span').boundingBox())!
  await page.mouse.move(handle.x + 2, handle.y + 5)
  await page.mouse.down()
  await page.mouse.move(handle.x + 402, handle.y + 5, { steps: 4 })
  await page.mouse.up()
  expect(Math.round((await name.boundingBox())!.width)).toBe(400)
  await name.locator('span').dblclick()
  expect(Math.round((await name.boundingBox())!.width)).toBe(200)
  await closeHarness(page)
})

test('Add effect gives the default drop shadow, and a frame’s layout guide switches to rows with a typed count, each one step', async () => {
  const { page, made } = await opened((harness) => harness.add('FRAME', { width: 300, height: 200 }))
  const node = () => page.evaluate((id) => (window as unknown as HarnessWindow).harness.node(id)!, made as string)
  await page.getByRole('button', { name: 'Add effect' }).click()
  expect((await node()).effects).toEqual([
    { type: 'DROP_SHADOW', color: { r: 0, g: 0, b: 0, a: 0.25 }, offset: { x: 0, y: 4 }, radius: 4, spread: 0, visible: true, blendMode: 'NORMAL', showShadowBehindNode: false },
  ])
  const before = await undoCount(page)
  await page.getByRole('button', { name: 'Add layout guide' }).click()
  const guide = page.locator('[data-test-id="layout-guide"]')
  await guide.getByRole('radio', { name: 'Rows' }).click()
  await typeInto(page, guide.getByRole('spinbutton', { name: 'Count' }), '3')
  expect((await node()).layoutGrids).toEqual([expect.objectContaining({ axis: 'Y', pattern: 'STRIPES', numSections: 3, gutterSize: 20 })])
  expect(await undoCount(page)).toBe(before + 3)
  await closeHarness(page)
})

test('a set takes a variant property; a variant takes a new value, and one that duplicates another variant is put back and marked', async () => {
  const { page, made } = await opened((harness) => {
    const small = harness.add('COMPONENT', { name: 'A' })
    const large = harness.add('COMPONENT', { name: 'B', x: 200 })
    harness.select([small, large])
    harness.store.components.createComponentSetFromComponents()
    harness.select([harness.node(small)!.parentId!])
    return [small, large]
  })
  const [small, large] = made as string[]
  const section = page.locator('[data-test-id="section-variants"]')
  await section.getByRole('textbox', { name: 'Property name' }).last().fill('Size')
  await section.getByRole('textbox', { name: 'Initial value' }).fill('Small')
  await section.getByRole('button', { name: 'Add variant property' }).click()
  await expect.poll(() => section.locator('[role="alert"]').textContent()).toContain('Duplicate variant values')

  const size = section.getByRole('textbox', { name: 'Size' })
  await page.evaluate((id) => (window as unknown as HarnessWindow).harness.select([id]), large!)
  await expect.poll(() => size.inputValue()).toBe('Small')
  await size.fill('Large')
  await size.press('Enter')
  await expect.poll(() => section.locator('[role="alert"]').count()).toBe(0)

  await page.evaluate((id) => (window as unknown as HarnessWindow).harness.select([id]), small!)
  await expect.poll(() => size.inputValue()).toBe('Small')
  await size.fill('Large')
  await size.press('Enter')
  await expect.poll(() => size.getAttribute('aria-invalid')).toBe('true')
  expect(await size.inputValue()).toBe('Small')
  expect(await section.locator('[role="alert"]').textContent()).toContain('Each variant needs a unique combination of property values')

  // On the set, "Large" moves above "Small"; the first value cannot move up, the last not down.
  await page.evaluate((id) => (window as unknown as HarnessWindow).harness.select([(window as unknown as HarnessWindow).harness.node(id)!.parentId!]), small!)
  const values = () => section.getByRole('textbox', { name: /^Size: / }).evaluateAll((inputs) => inputs.map((input) => (input as HTMLInputElement).value))
  await expect.poll(values).toEqual(['Small', 'Large'])
  expect(await section.getByRole('button', { name: 'Move variant value up' }).first().isDisabled()).toBe(true)
  expect(await section.getByRole('button', { name: 'Move variant value down' }).last().isDisabled()).toBe(true)
  await section.getByRole('button', { name: 'Move variant value up' }).last().click()
  await expect.poll(values).toEqual(['Large', 'Small'])
  await closeHarness(page)
})

test('font settings open to the left of their button with the browser summary; Disable turns the providers off, Enable back on, and a provider toggles', async () => {
  const { page } = await opened((harness) => harness.add('TEXT', { text: 'Hi' }))
  // Where the app puts the panel: at the right, with room to its left.
  await page.evaluate(() => ((document.querySelector('[data-test-id="design-panel"]')!.closest('body > div') as HTMLElement).style.marginLeft = '600px'))
  const trigger = page.getByRole('button', { name: 'Font settings' })
  await trigger.click()
  const popover = page.locator('[data-test-id="font-settings"]')
  await expect.poll(() => popover.isVisible()).toBe(true)
  expect((await popover.boundingBox())!.x + (await popover.boundingBox())!.width).toBeLessThanOrEqual((await trigger.boundingBox())!.x)
  expect(await popover.textContent()).toContain('Allow browser access to local fonts and manage online font providers.')

  const summary = () => fontSummary(page)
  const shown = await summary()
  expect(Object.keys(shown)).toEqual(['Local fonts', 'Online fonts'])
  expect(['Enabled', 'Denied', 'Unavailable', 'Not requested']).toContain(shown['Local fonts'])
  expect(shown['Online fonts']).toBe('Enabled')

  const providers = popover.getByRole('checkbox')
  expect(await providers.evaluateAll((boxes) => boxes.map((box) => box.getAttribute('aria-label')))).toEqual(['Google Fonts', 'Fontsource', 'Bunny Fonts', 'Fontshare'])
  const status = popover.locator('[data-test-id="font-settings-status"]')
  await popover.getByRole('button', { name: 'Disable' }).click()
  await expect.poll(() => status.textContent()).toBe('Online font providers disabled.')
  expect((await summary())['Online fonts']).toBe('Disabled')
  expect(await providers.evaluateAll((boxes) => boxes.map((box) => (box as HTMLButtonElement).disabled))).toEqual([true, true, true, true])
  await page.screenshot({ path: 'test-results/design-panel-font-settings-disabled.png' })

  await popover.getByRole('button', { name: 'Enable' }).click()
  await expect.poll(() => status.textContent()).toBe('Online font providers enabled.')
  expect(await providers.evaluateAll((boxes) => boxes.map((box) => (box as HTMLButtonElement).disabled))).toEqual([false, false, false, false])
  const bunny = popover.getByRole('checkbox', { name: 'Bunny Fonts' })
  const wasOn = (await bunny.getAttribute('aria-checked')) === 'true'
  await bunny.click()
  await expect.poll(() => status.textContent()).toBe(wasOn ? 'Disabled Bunny Fonts.' : 'Enabled Bunny Fonts.')
  expect(await page.evaluate((key) => JSON.parse(localStorage.getItem(key)!).bunny, FONT_PROVIDERS_STORAGE_KEY)).toBe(!wasOn)
  await bunny.click()
  await page.screenshot({ path: 'test-results/design-panel-font-settings.png' })
  await closeHarness(page)
})

test('on the desktop the font settings show the downloaded cache, re-read on open, and Clear cache empties it', async () => {
  const { page } = await opened(async (harness) => {
    harness.pretendDesktop()
    await harness.cacheFont('Cached One', 150 * 1024)
    return harness.add('TEXT', { text: 'Hi' })
  })
  await page.getByRole('button', { name: 'Font settings' }).click()
  const popover = page.locator('[data-test-id="font-settings"]')
  expect(await popover.textContent()).toContain('Access system fonts, online providers, fallback packs, and cached downloads.')
  await expect.poll(() => fontSummary(page)).toMatchObject({ 'Local fonts': 'Enabled', 'Online fonts': 'Enabled', 'Downloaded cache': '1 fonts · 0.1 MB' })
  expect((await fontSummary(page))['Last updated']).not.toBe('Never')
  expect(await popover.getByRole('button', { name: 'Allow' }).isDisabled()).toBe(true)
  expect(await popover.textContent()).toContain('System fonts are available.')

  await page.keyboard.press('Escape')
  await page.evaluate(() => (window as unknown as HarnessWindow).harness.cacheFont('Cached Two', 1024 * 1024))
  await page.getByRole('button', { name: 'Font settings' }).click()
  await expect.poll(async () => (await fontSummary(page))['Downloaded cache']).toBe('2 fonts · 1.1 MB')
  await page.screenshot({ path: 'test-results/design-panel-font-settings-desktop.png' })

  const clear = popover.getByRole('button', { name: 'Clear cache' })
  await clear.click()
  await expect.poll(() => popover.locator('[data-test-id="font-settings-status"]').textContent()).toBe('Downloaded font cache cleared.')
  expect(await fontSummary(page)).toMatchObject({ 'Downloaded cache': '0 MB', 'Last updated': 'Never' })
  expect(await clear.isDisabled()).toBe(true)
  await closeHarness(page)
})
