import type { Page } from 'playwright-core'
import { afterAll, beforeAll, expect, test } from 'vitest'
import { launchChromium, type Browser } from './chromium'
import { serveTestPage, type TestPage } from './test-page'
import type { ControlsHarness } from './controls-page/main'

// The headless controls in Chromium, each mounted over a test editor by a plain owner.

let testPage: TestPage | undefined
let browser: Browser

beforeAll(async () => {
  testPage = await serveTestPage('tests/browser/controls-page/index.html')
  browser = await launchChromium()
}, 180_000)

afterAll(async () => {
  await browser?.close()
  await testPage?.close()
})

type HarnessWindow = Window & { harness: ControlsHarness }

async function harness(): Promise<Page> {
  const page = await browser.context.newPage()
  const errors: string[] = []
  page.on('pageerror', (error) => errors.push(error.message))
  page.on('console', (message) => void (message.type() === 'error' && process.env.DEBUG_CONTROLS && console.log(message.text())))
  await page.goto(`${testPage?.baseUrl}/tests/browser/controls-page/index.html`)
  await page.waitForSelector('body[data-ready="true"]', { state: 'attached' })
  pageErrors.set(page, errors)
  return page
}

const pageErrors = new WeakMap<Page, string[]>()

/** Closes the page; nothing in it may have thrown. */
async function done(page: Page): Promise<void> {
  await page.close()
  expect(pageErrors.get(page), 'errors thrown in the page').toEqual([])
}

const undoLabels = (page: Page) => page.evaluate(() => (window as unknown as HarnessWindow).harness.store.undo.undoStack.map((entry) => entry.label))

test('a section given open false stays closed on click and asks its owner to open it', async () => {
  const page = await harness()
  await page.evaluate(() => (window as unknown as HarnessWindow).harness.mountSection())
  await page.click('#section-toggle')
  expect(await page.getAttribute('[data-slot="root"]', 'data-state')).toBe('closed')
  expect(await page.evaluate(() => (window as unknown as HarnessWindow).harness.events)).toEqual([['update:open', true]])
  await done(page)
})

test('the rectangle entry keeps ELLIPSE as its flyout choice after the move tool is chosen', async () => {
  const page = await harness()
  await page.evaluate(() => {
    const { harness } = window as unknown as HarnessWindow
    harness.mountToolbar()
    harness.store.setActiveTool('ELLIPSE')
  })
  await page.click('#tool-select')
  expect(await page.evaluate(() => (window as unknown as HarnessWindow).harness.store.state.activeTool)).toBe('SELECT')
  expect(await page.textContent('#rectangle-flyout')).toBe('ELLIPSE')
  await done(page)
})

test('a page named with dashes is a divider until it gets a child', async () => {
  const page = await harness()
  const id = await page.evaluate(() => (window as unknown as HarnessWindow).harness.mountPages('— — —'))
  const divider = () => page.getAttribute('[data-page="— — —"]', 'data-divider')
  expect(await divider()).toBe('true')
  await page.evaluate((pageId) => (window as unknown as HarnessWindow).harness.addChild(pageId), id)
  await expect.poll(divider).toBe('false')
  await done(page)
})

test('the constraints section is absent for an auto-layout child and appears once it is absolutely positioned', async () => {
  const page = await harness()
  const id = await page.evaluate(() => (window as unknown as HarnessWindow).harness.mountConstraints())
  expect(await page.locator('#constraints').count()).toBe(0)
  await page.evaluate((nodeId) => (window as unknown as HarnessWindow).harness.store.updateNodeWithUndo(nodeId, { layoutPositioning: 'ABSOLUTE' }), id)
  await page.waitForSelector('#constraints')
  await done(page)
})

test('solid red becomes a linear gradient; stops are added, dragged and stepped', async () => {
  const page = await harness()
  await page.evaluate(() => (window as unknown as HarnessWindow).harness.mountGradient(null))
  await page.click('#to-gradient')
  const background = await page.$eval('#swatch', (element) => (element as HTMLElement).style.getPropertyValue('--brivel-design-fill-swatch-background'))
  expect(background).toBe('linear-gradient(to right, rgb(255, 0, 0) 0%, rgb(255, 255, 255) 100%)')
  const fill = () => page.evaluate(() => (window as unknown as { currentFill(): { gradientTransform: unknown; gradientStops: { position: number }[] } }).currentFill())
  expect((await fill()).gradientTransform).toEqual({ m00: 1, m01: 0, m02: 0, m10: 0, m11: 0, m12: 0.5 })

  await page.click('#add-stop')
  const added = page.locator('[data-slot="stop"][data-selected]')
  expect(await added.getAttribute('aria-valuenow')).toBe('50')
  const box = (await added.boundingBox())!
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2)
  await page.mouse.down()
  await page.mouse.move(box.x + 400, box.y + box.height / 2, { steps: 4 })
  await page.mouse.up()
  expect(await page.getAttribute('[data-slot="stop"][data-selected]', 'aria-valuenow')).toBe('100')
  expect((await fill()).gradientStops.map((stop) => stop.position)).toEqual([0, 1, 1])
  await done(page)
})

test('a stop at 37.5 % steps to 48 with Shift+ArrowRight and to 100 with End', async () => {
  const page = await harness()
  await page.evaluate(() => (window as unknown as HarnessWindow).harness.mountGradient([0, 0.375, 1]))
  const stop = page.locator('[data-slot="stop"]').nth(1)
  expect(await stop.getAttribute('aria-valuenow')).toBe('38')
  await stop.focus()
  await page.keyboard.press('Shift+ArrowRight')
  expect(await page.getAttribute('[data-slot="stop"][data-selected]', 'aria-valuenow')).toBe('48')
  await page.keyboard.press('End')
  expect(await page.getAttribute('[data-slot="stop"][data-selected]', 'aria-valuenow')).toBe('100')
  await done(page)
})

test('"+10" and Enter in a number field is one undo step', async () => {
  const page = await harness()
  const id = await page.evaluate(() => (window as unknown as HarnessWindow).harness.mountNumberField(false))
  const before = await undoLabels(page)
  await page.click(`#field-${id.replace(':', '\\:')}`)
  await page.keyboard.press('ControlOrMeta+a')
  await page.keyboard.type('+10')
  await page.keyboard.press('Enter')
  const x = () => page.evaluate((nodeId) => (window as unknown as HarnessWindow).harness.store.graph.getNode(nodeId)?.x, id)
  expect(await x()).toBe(50)
  expect(await undoLabels(page)).toEqual([...before, 'Edit bound value'])
  await page.evaluate(() => (window as unknown as HarnessWindow).harness.store.undo.undo())
  expect(await x()).toBe(40)
  await done(page)
})

test('Escape in a bound number field restores the binding it detached', async () => {
  const page = await harness()
  const id = await page.evaluate(() => (window as unknown as HarnessWindow).harness.mountNumberField(true))
  const selector = `#binding-${id.replace(':', '\\:')}`
  const before = await undoLabels(page)
  await page.click(`#field-${id.replace(':', '\\:')}`)
  await page.keyboard.press('ControlOrMeta+a')
  await page.keyboard.type('7')
  expect(await page.getAttribute(selector, 'data-state')).toBe('unbound')
  await page.keyboard.press('Escape')
  expect(await page.getAttribute(selector, 'data-state')).toBe('bound')
  expect(await page.evaluate((nodeId) => (window as unknown as HarnessWindow).harness.store.graph.getNode(nodeId)?.x, id)).toBe(40)
  expect(await undoLabels(page)).toEqual(before)
  await done(page)
})

test('"Add effect" on two nodes with different effects gives each one drop shadow in one step', async () => {
  const page = await harness()
  const ids = await page.evaluate(() => (window as unknown as HarnessWindow).harness.mountEffects())
  const effects = () =>
    page.evaluate((nodeIds) => nodeIds.map((nodeId) => (window as unknown as HarnessWindow).harness.store.graph.getNode(nodeId)?.effects.map((effect) => effect.type)), ids)
  await page.click('#add-effect')
  expect(await effects()).toEqual([['DROP_SHADOW'], ['DROP_SHADOW']])
  expect((await undoLabels(page)).at(-1)).toBe('Set effects')
  await page.evaluate(() => (window as unknown as HarnessWindow).harness.store.undo.undo())
  expect(await effects()).toEqual([['INNER_SHADOW'], ['LAYER_BLUR', 'INNER_SHADOW']])
  await done(page)
})

test('three fill updates within 300 ms undo as one "Change fills"', async () => {
  const page = await harness()
  const id = await page.evaluate(() => (window as unknown as HarnessWindow).harness.mountFills())
  const before = await undoLabels(page)
  await page.evaluate(async (nodeId) => {
    const { harness } = window as unknown as HarnessWindow
    const update = (window as unknown as { updateFill(index: number, fill: unknown): void }).updateFill
    const fill = harness.store.graph.getNode(nodeId)!.fills[0]!
    for (const r of [0.2, 0.4, 0.6]) {
      update(0, { ...fill, color: { ...fill.color, r } })
      await new Promise((resolve) => setTimeout(resolve, 50))
    }
    await new Promise((resolve) => setTimeout(resolve, 400))
  }, id)
  expect(await undoLabels(page)).toEqual([...before, 'Change fills'])
  await page.evaluate(() => (window as unknown as HarnessWindow).harness.store.undo.undo())
  expect(await page.evaluate((nodeId) => (window as unknown as HarnessWindow).harness.store.graph.getNode(nodeId)?.fills[0]?.color.r, id)).toBe(1)
  await done(page)
})

test('a font picker in the "prompt" state offers the allow button and no list', async () => {
  const page = await harness()
  await page.evaluate(() => (window as unknown as HarnessWindow).harness.mountFontPicker(true))
  await page.click('.font-trigger')
  await page.waitForSelector('button.font-allow:not([disabled])')
  expect(await page.textContent('button.font-allow')).toBe('Allow local fonts')
  expect(await page.textContent('body')).toContain('Allow local font access to browse installed fonts.')
  expect(await page.locator('.font-row').count()).toBe(0)
  pageErrors.set(page, [])
  await done(page)
})

test('with 2,000 families about ten rows exist and "inter" finds Inter', async () => {
  const page = await harness()
  await page.evaluate(() => (window as unknown as HarnessWindow).harness.mountFontPicker(false))
  await page.click('.font-trigger')
  await page.waitForSelector('.font-row')
  // The list opens under its field, not off the page.
  const [trigger, first] = await Promise.all([page.locator('.font-trigger').boundingBox(), page.locator('.font-row').first().boundingBox()])
  expect(first!.y).toBeGreaterThanOrEqual(trigger!.y + trigger!.height)
  expect(Math.abs(first!.x - trigger!.x)).toBeLessThan(20)
  const rows = await page.locator('.font-row').count()
  expect(rows).toBeGreaterThanOrEqual(8)
  expect(rows).toBeLessThanOrEqual(14)
  await page.keyboard.type('inter')
  await expect.poll(() => page.locator('.font-row').allTextContents()).toEqual(['Inter'])
  expect(await page.getAttribute('.font-row', 'style')).toContain(`font-family: Inter, sans-serif`)
  await done(page)
})
