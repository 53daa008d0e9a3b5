// The app's document route shows the active document's canvas; without chrome it is all there is below the tabs.
import type { Page } from 'playwright-core'
import { expect, test } from 'vitest'
import { initCanvasKit } from '../../web/render/canvaskit/init-canvaskit'
import { decodePng } from '../../web/render/test-support/image-compare'
import { openApp, useChromium } from './app-page'

const browser = useChromium()

test('a new document without chrome gets a ready canvas that fills the window below the tab bar', async () => {
  const page = await openApp(browser(), '/?no-chrome')
  const canvas = page.locator('[data-test-id="canvas-element"]')
  await expect.poll(() => canvas.getAttribute('data-ready'), { timeout: 30_000 }).toBe('1')
  const [box, tabs, viewport] = await Promise.all([
    canvas.boundingBox(),
    page.locator('[data-test-id="tab-bar"]').boundingBox(),
    page.evaluate(() => ({ width: innerWidth, height: innerHeight })),
  ])
  await page.close()
  expect(box).toEqual({ x: 0, y: tabs!.height, width: viewport.width, height: viewport.height - tabs!.height })
})

test('with the navigation-benchmark switch, a recording holds the wheel events and the frames, and the view settles', async () => {
  const page = await openApp(browser(), '/?navigation-benchmark')
  await expect.poll(() => page.locator('[data-test-id="canvas-element"]').getAttribute('data-ready'), { timeout: 30_000 }).toBe('1')
  const recorded = await page.evaluate(async () => {
    type Recording = { startRecording(kind: string): void; waitForSettlement(ms: number): Promise<void>; stopRecording(): unknown }
    const navigation = (window.zavezaDudove as unknown as { test: { navigation: Recording } }).test.navigation
    navigation.startRecording('wheel')
    document.querySelector('[data-test-id="canvas-element"]')!.dispatchEvent(new WheelEvent('wheel', { deltaY: 40, clientX: 10, clientY: 20 }))
    await new Promise((resolve) => setTimeout(resolve, 200))
    await navigation.waitForSettlement(10_000)
    return navigation.stopRecording() as { wheel: { deltaY: number }[]; trace: { name: string }[]; sceneRenderer: string; schemaVersion: number }
  })
  await page.close()
  expect(recorded.wheel.map((event) => event.deltaY)).toEqual([40])
  expect(recorded.trace.some((entry) => entry.name === 'animation:frame')).toBe(true)
  expect([recorded.schemaVersion, recorded.sceneRenderer]).toEqual([1, 'retained'])
})

// Marks and the profiler are drawn by the current renderer: a scene canvas that makes its renderer
// again (after a lost context) must leave the overlay canvas's renderer current.
test('the overlay canvas keeps the current renderer when the scene canvas gets a new one', async () => {
  const page = await openApp(browser(), '/?no-chrome')
  await expect.poll(() => page.locator('[data-test-id="canvas-element"]').getAttribute('data-ready'), { timeout: 30_000 }).toBe('1')
  const result = await page.evaluate(async () => {
    type Renderer = { drawsOverlays: boolean }
    const store = window.zavezaDudove!.getStore() as { renderer: Renderer | null }
    const before = store.renderer
    const scene = document.querySelector<HTMLCanvasElement>('[data-test-id="scene-canvas"]')!
    const lose = scene.getContext('webgl2')!.getExtension('WEBGL_lose_context')!
    lose.loseContext()
    await new Promise((resolve) => setTimeout(resolve, 100))
    lose.restoreContext()
    await new Promise((resolve) => scene.addEventListener('webglcontextrestored', resolve, { once: true }))
    await new Promise((resolve) => setTimeout(resolve, 500))
    return { drewOverlays: before?.drawsOverlays, same: store.renderer === before, sceneReady: scene.dataset.ready }
  })
  await page.close()
  expect(result).toEqual({ drewOverlays: true, same: true, sceneReady: '1' })
})

/** The colour the canvas shows at a point of the page, read from a screenshot. */
async function shownAt(page: Page, at: { x: number; y: number }): Promise<number[]> {
  const png = await page.screenshot({ clip: { x: at.x, y: at.y, width: 1, height: 1 } })
  const image = decodePng(await initCanvasKit(), png)
  return [...image.data.slice(0, 3)]
}

// The scene canvas keeps a raster of the page that edits mend in place: a layer that leaves the page
// must leave it too, though the page itself tells no change.
test('a layer deleted from the page leaves the canvas', async () => {
  const page = await openApp(browser(), '/?no-chrome')
  const canvas = page.locator('[data-test-id="canvas-element"]')
  await expect.poll(() => canvas.getAttribute('data-ready'), { timeout: 30_000 }).toBe('1')
  type Store = { graph: { createNode(type: string, parent: string, fields: object): { id: string }; deleteNode(id: string): void }; state: { currentPageId: string; panX: number; panY: number; zoom: number } }
  const frames = () => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve, 200)))))
  const { id, x, y } = await page.evaluate(() => {
    const store = window.zavezaDudove!.getStore() as Store
    const { currentPageId, panX, panY, zoom } = store.state
    const red = { type: 'SOLID', color: { r: 1, g: 0, b: 0, a: 1 }, opacity: 1, visible: true }
    const node = store.graph.createNode('RECTANGLE', currentPageId, { x: 0, y: 0, width: 200, height: 200, fills: [red] })
    return { id: node.id, x: 100 * zoom + panX, y: 100 * zoom + panY }
  })
  const box = (await canvas.boundingBox())!
  const at = { x: box.x + x, y: box.y + y }
  await frames()
  const before = await shownAt(page, at)
  await page.evaluate((deleted) => (window.zavezaDudove!.getStore() as Store).graph.deleteNode(deleted), id)
  await frames()
  const after = await shownAt(page, at)
  await page.close()
  expect(before[0]).toBeGreaterThan(200)
  expect(Math.max(before[1]!, before[2]!)).toBeLessThan(80)
  expect(Math.min(...after)).toBeGreaterThan(200)
})

// A new document keeps its colours in Display P3; drawn into a buffer the page shows as sRGB they looked washed out.
test('a new document shows its colours on the canvas as they are', async () => {
  const page = await openApp(browser(), '/?no-chrome')
  const canvas = page.locator('[data-test-id="canvas-element"]')
  await expect.poll(() => canvas.getAttribute('data-ready'), { timeout: 30_000 }).toBe('1')
  type Store = { graph: { documentColorSpace: string; createNode(type: string, parent: string, fields: object): unknown }; state: { currentPageId: string; panX: number; panY: number; zoom: number } }
  const colours = [[1, 0, 0], [0, 0xaa / 255, 0x55 / 255]]
  const { space, points } = await page.evaluate((fills) => {
    const store = window.zavezaDudove!.getStore() as Store
    const { currentPageId, panX, panY, zoom } = store.state
    const points = fills.map(([r, g, b], k) => {
      store.graph.createNode('RECTANGLE', currentPageId, { x: k * 300, y: 0, width: 200, height: 200, fills: [{ type: 'SOLID', color: { r, g, b, a: 1 }, opacity: 1, visible: true }] })
      return { x: (k * 300 + 100) * zoom + panX, y: 100 * zoom + panY }
    })
    return { space: store.graph.documentColorSpace, points }
  }, colours)
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve, 200)))))
  const box = (await canvas.boundingBox())!
  const shown = await Promise.all(points.map((point) => shownAt(page, { x: box.x + point.x, y: box.y + point.y })))
  await page.close()
  expect(space).toBe('display-p3')
  shown.forEach((pixel, k) => pixel.forEach((channel, c) => expect(Math.abs(channel - colours[k]![c]! * 255)).toBeLessThanOrEqual(3)))
})

test('hiding the rulers from the view menu takes them off the canvas, and showing them brings them back', async () => {
  const page = await openApp(browser(), '/?no-chrome')
  const canvas = page.locator('[data-test-id="canvas-element"]')
  await expect.poll(() => canvas.getAttribute('data-ready'), { timeout: 30_000 }).toBe('1')
  const box = (await canvas.boundingBox())!
  const ruler = { x: box.x + box.width / 2, y: box.y + 8 }
  const set = async (shown: boolean) => {
    await page.evaluate((value) => {
      const store = window.zavezaDudove!.getStore() as { state: { showRulers: boolean }; requestRepaint(): void }
      store.state.showRulers = value
      store.requestRepaint()
    }, shown)
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve, 100)))))
    return shownAt(page, ruler)
  }
  const page0 = await shownAt(page, { x: box.x + box.width / 2, y: box.y + box.height / 2 })
  const hidden = await set(false)
  const shown = await set(true)
  await page.close()
  expect(hidden).toEqual(page0)
  expect(shown).not.toEqual(page0)
})
