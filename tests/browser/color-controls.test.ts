import type { Page } from 'playwright-core'
import { expect, test } from 'vitest'
import { closeHarness, harnessSuite } from './harness-page'
import type { ColorControlsHarness } from './color-controls-page/main'

// The colour picker frame, the hex input and the channel slider in Chromium.

const suite = harnessSuite('tests/browser/color-controls-page/index.html')

type HarnessWindow = Window & { harness: ColorControlsHarness }

async function mounted(scene: 'mountPicker' | 'mountSlider' | 'mountLoneThumb'): Promise<Page> {
  const page = await suite.open()
  await page.evaluate((name) => (window as unknown as HarnessWindow).harness[name](), scene)
  return page
}

const events = (page: Page) => page.evaluate(() => (window as unknown as HarnessWindow).harness.events)
const color = (page: Page) => page.evaluate(() => (window as unknown as HarnessWindow).harness.color())

test('the picker opens from its swatch; a typed hex keeps the alpha, bad text changes nothing, Escape cancels and goes no further', async () => {
  const page = await mounted('mountPicker')
  const swatch = page.locator('button[aria-label="Edit color"]')
  expect(await swatch.getAttribute('style')).toContain('background: rgba(255, 0, 0, 0.5)')
  await swatch.click()
  await page.waitForSelector('[data-picker-content] #hex')
  expect(await page.inputValue('#hex')).toBe('FF0000')

  await page.fill('#hex', '00ff00')
  await page.press('#hex', 'Enter')
  expect(await color(page)).toEqual({ r: 0, g: 1, b: 0, a: 0.5 })
  await page.fill('#hex', 'not a colour')
  await page.press('#hex', 'Enter')
  expect(await color(page)).toEqual({ r: 0, g: 1, b: 0, a: 0.5 })

  await page.press('#hex', 'Escape')
  await page.waitForSelector('[data-picker-content]', { state: 'detached' })
  expect(await events(page)).toEqual([['openChange', true], ['cancel'], ['openChange', false]])
  await closeHarness(page)
})

test('the channel slider labels its thumb with the formatted value and steps by key', async () => {
  const page = await mounted('mountSlider')
  const thumb = page.locator('[data-slot="thumb"]')
  expect(await thumb.getAttribute('aria-label')).toBe('Hue')
  expect(await thumb.getAttribute('aria-valuetext')).toBe('180°')
  await thumb.focus()
  await page.keyboard.press('ArrowRight')
  expect(await page.evaluate(() => (window as unknown as HarnessWindow).harness.hue())).toBe(181)
  expect(await thumb.getAttribute('aria-valuetext')).toBe('181°')
  expect(await events(page)).toContainEqual(['valueCommit', 181])
  await closeHarness(page)
})

test('a slider thumb outside its root fails with the named error', async () => {
  const page = await mounted('mountLoneThumb')
  expect(await page.evaluate(() => (window as unknown as HarnessWindow).harness.errors)).toEqual([
    '[brivel-design] ChannelSlider part must be used inside ChannelSliderRoot',
  ])
  await closeHarness(page)
})
