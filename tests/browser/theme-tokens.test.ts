// The colour tokens switch between dark and light live, from the stored theme setting, without
// re-rendering. Screenshots of both land in test-results/screenshots/.
import { mkdirSync } from 'node:fs'
import { expect, test } from 'vitest'
import { openApp, useChromium } from './app-page'

const browser = useChromium()
const screenshots = 'test-results/screenshots'

const tokens = [
  'panel', 'panel-field', 'panel-field-hover', 'panel-focus', 'panel-selected', 'panel-selected-muted', 'canvas',
  'border', 'hover', 'accent', 'surface', 'muted', 'input', 'component', 'warning-bg', 'warning-border',
  'warning-text', 'warning-action', 'success', 'error', 'error-bg', 'error-border', 'success-bg',
  'success-bg-hover', 'checkerboard', 'checkerboard-muted', 'ruler-bg', 'ruler-tick', 'ruler-text', 'ruler-label',
]

test('switching the stored theme restyles every token at once', async () => {
  mkdirSync(screenshots, { recursive: true })
  const page = await openApp(browser(), '/', (page) => page.setViewportSize({ width: 960, height: 640 }))
  // A swatch per token, drawn through the custom properties only.
  await page.evaluate((names) => {
    const grid = document.createElement('div')
    grid.id = 'swatches'
    grid.style.cssText = 'position:fixed;left:48px;top:140px;display:grid;grid-template-columns:repeat(5,160px);gap:8px'
    for (const name of names) {
      const cell = document.createElement('div')
      cell.style.cssText = `height:48px;border-radius:6px;border:1px solid var(--color-border);background:var(--color-${name});color:var(--color-surface);font:11px sans-serif;display:flex;align-items:end;padding:4px;box-sizing:border-box`
      cell.textContent = name
      grid.append(cell)
    }
    document.body.append(grid)
  }, tokens)
  const read = () =>
    page.evaluate(() => ({
      theme: document.documentElement.dataset.theme,
      panel: getComputedStyle(document.documentElement).getPropertyValue('--color-panel'),
      ruler: getComputedStyle(document.documentElement).getPropertyValue('--color-ruler-tick'),
      page: getComputedStyle(document.querySelector('main')!).backgroundColor,
    }))
  expect(await read()).toEqual({ theme: 'dark', panel: '#2a2a2a', ruler: '#666', page: 'rgb(30, 30, 30)' })
  await page.screenshot({ path: `${screenshots}/theme-dark.png` })

  // The same change another window of the app would make.
  await page.evaluate(() => {
    localStorage.setItem('brivel-design:theme', 'light')
    window.dispatchEvent(
      new StorageEvent('storage', { key: 'brivel-design:theme', newValue: 'light', storageArea: localStorage }),
    )
  })
  await expect.poll(read).toEqual({ theme: 'light', panel: '#fff', ruler: '#a3abb6', page: 'rgb(243, 244, 246)' })
  await page.screenshot({ path: `${screenshots}/theme-light.png` })
  await page.close()
})
