// The canvas host in Chromium at device pixel ratio 2: backing store size, the selection marks of a rotated
// rectangle, recovery from a lost WebGL context, and an editor that keeps working without WebGL.
import { mkdirSync, writeFileSync } from 'node:fs'
import type { Page } from 'playwright-core'
import { afterAll, beforeAll, expect, test } from 'vitest'
import { initCanvasKit } from '../../web/render/canvaskit/init-canvaskit'
import { decodePng } from '../../web/render/test-support/image-compare'
import { launchChromium, type Browser } from './chromium'
import { startDevServer } from './fonts-dev-server'

const OUT = new URL('../../test-results/canvas/', import.meta.url)

let browser: Browser
let server: Awaited<ReturnType<typeof startDevServer>>

beforeAll(async () => {
  ;[browser, server] = await Promise.all([launchChromium(), startDevServer()])
})
afterAll(async () => {
  await Promise.all([browser?.close(), server?.close()])
})

async function openHost(options: { noWebGL?: boolean; rulers?: boolean; ratioOne?: boolean } = {}): Promise<Page> {
  const page = await browser.context.newPage()
  const cdp = await browser.context.newCDPSession(page)
  if (!options.ratioOne) await cdp.send('Emulation.setDeviceMetricsOverride', { width: 800, height: 600, deviceScaleFactor: 2, mobile: false })
  if (options.noWebGL) {
    await page.addInitScript(() => {
      const original = HTMLCanvasElement.prototype.getContext
      HTMLCanvasElement.prototype.getContext = function (this: HTMLCanvasElement, type: string, ...rest: unknown[]) {
        return type.startsWith('webgl') ? null : (original as (...args: unknown[]) => unknown).call(this, type, ...rest)
      } as typeof original
    })
  }
  await page.route(/^https?:\/\//, (route) => {
    const url = route.request().url()
    if (url === `${server.origin}/canvas-host.html`) {
      return route.fulfill({
        contentType: 'text/html',
        body: '<!doctype html><title>canvas</title><body style="margin:0;background:#fff"><div style="width:400px;height:300px"><canvas id="c" style="display:block;width:100%;height:100%"></canvas></div>',
      })
    }
    return url.startsWith(server.origin) ? route.continue() : route.abort()
  })
  await page.goto(`${server.origin}/canvas-host.html`)
  // As text: the test runner would rewrite a dynamic import written in a function.
  await page.evaluate(`(async () => {
    const { testStore } = await import('/model/editor/store/store-test-support.ts')
    const { createSurfaceController } = await import('/canvas/surface-controller.ts')
    const { store } = testStore()
    const canvas = document.getElementById('c')
    const controller = createSurfaceController(canvas, store, { layer: 'full', showRulers: ${!!options.rulers} }, () => false)
    let presented = 0
    window.host = { store, controller, canvas, presented: () => presented }
    store.onEditorEvent('render:requested', () => presented++)
    const started = controller.start()
    await Promise.race([started, new Promise((resolve) => setTimeout(resolve, 20000))])
  })()`)
  return page
}

/** The canvas region in device pixels; the ratio is set through the protocol, which Playwright's own screenshot does not see. */
async function screenshot(page: Page): Promise<Uint8Array> {
  const cdp = await browser.context.newCDPSession(page)
  const shot = (await cdp.send('Page.captureScreenshot', { format: 'png', clip: { x: 0, y: 0, width: 400, height: 300, scale: 2 } })) as { data: string }
  return new Uint8Array(Buffer.from(shot.data, 'base64'))
}

const frames = (page: Page, count = 3) =>
  page.evaluate(`new Promise((resolve) => { let n = ${count}; const step = () => (--n <= 0 ? resolve() : requestAnimationFrame(step)); requestAnimationFrame(step) })`)

test('a 400 × 300 canvas at pixel ratio 2 has an 800 × 600 backing store and reports 400 × 300 to the store', { timeout: 120_000 }, async () => {
  const page = await openHost()
  const facts = await page.evaluate(`({
    ratio: devicePixelRatio,
    width: host.canvas.width,
    height: host.canvas.height,
    ready: host.canvas.dataset.ready,
    viewport: host.store.context.getViewportSize(),
  })`)
  await page.close()
  expect(facts).toEqual({ ratio: 2, width: 800, height: 600, ready: '1', viewport: { width: 400, height: 300 } })
})

test('a rotated, selected rectangle shows its turned outline, eight handles, the rotation handle and its size', { timeout: 120_000 }, async () => {
  const page = await openHost()
  await page.evaluate(`(() => {
    const { store } = host
    const node = store.graph.createNode('RECTANGLE', store.state.currentPageId, {
      x: 150, y: 125, width: 100, height: 50, rotation: 30,
      fills: [{ type: 'SOLID', color: { r: 0.85, g: 0.85, b: 0.85, a: 1 }, opacity: 1, visible: true }],
    })
    store.select([node.id])
  })()`)
  await frames(page)
  const png = await screenshot(page)
  await page.close()
  mkdirSync(OUT, { recursive: true })
  writeFileSync(new URL('rotated-selection.png', OUT), png)
  const ck = await initCanvasKit()
  const image = decodePng(ck, png)
  expect([image.width, image.height]).toEqual([800, 600])
  // Selection-blue pixels (0.23, 0.51, 0.96): outline, handles' borders, rotation line and the size pill.
  const isBlue = (k: number) => Math.abs(image.data[k]! - 59) < 30 && Math.abs(image.data[k + 1]! - 130) < 30 && image.data[k + 2]! > 200
  const blueIn = (x0: number, y0: number, x1: number, y1: number) => {
    let count = 0
    for (let y = y0; y < y1; y++) for (let x = x0; x < x1; x++) if (isBlue((y * image.width + x) * 4)) count++
    return count
  }
  // In device pixels the node's centre is at (400, 300); the unturned box's top-right corner would be at
  // (500, 250), which the turned outline leaves empty.
  expect(blueIn(0, 0, 800, 600)).toBeGreaterThan(400)
  expect(blueIn(490, 240, 510, 260)).toBe(0)
  // The pill sits below the bottom edge's middle, which the turn moves left of the centre and down.
  expect(blueIn(300, 330, 440, 420)).toBeGreaterThan(200)
})

test('after a lost WebGL context, the restored one gets a new surface and drawing resumes', { timeout: 120_000 }, async () => {
  const page = await openHost()
  const result = await page.evaluate(`(async () => {
    const { store, canvas } = host
    const before = store.renderer
    const gl = canvas.getContext('webgl2')
    const lose = gl.getExtension('WEBGL_lose_context')
    lose.loseContext()
    await new Promise((resolve) => setTimeout(resolve, 100))
    const whileLost = store.renderer
    lose.restoreContext()
    await new Promise((resolve) => canvas.addEventListener('webglcontextrestored', resolve, { once: true }))
    await new Promise((resolve) => setTimeout(resolve, 500))
    const after = store.renderer
    store.graph.createNode('RECTANGLE', store.state.currentPageId, { x: 0, y: 0, width: 400, height: 300, fills: [{ type: 'SOLID', color: { r: 1, g: 0, b: 0, a: 1 }, opacity: 1, visible: true }] })
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)))
    return { lostDropped: whileLost !== before, renewed: !!after && after !== before, ready: canvas.dataset.ready }
  })()`)
  const png = await screenshot(page)
  await page.close()
  expect(result).toEqual({ lostDropped: true, renewed: true, ready: '1' })
  const image = decodePng(await initCanvasKit(), png)
  const centre = (image.height / 2) * image.width * 4 + (image.width / 2) * 4
  // Red, as the document's Display P3 surface shows it.
  const [red = 0, green = 0, blue = 0] = image.data.slice(centre, centre + 3)
  expect(red).toBeGreaterThan(200)
  expect(Math.max(green, blue)).toBeLessThan(80)
})

// A frame for a new selection draws the scene from the last frame's: it must show what drawing it shows.
// At pixel ratio 1: a screenshot taken through the protocol at another ratio changes the page's ratio.
test('a selection made and cleared over a scene that stays shows the scene as drawing it does', { timeout: 120_000 }, async () => {
  const page = await openHost({ ratioOne: true })
  const shot = () => page.screenshot({ clip: { x: 0, y: 0, width: 400, height: 300 } })
  await page.evaluate(`(() => {
    const { store } = host
    const node = store.graph.createNode('RECTANGLE', store.state.currentPageId, {
      x: 100, y: 75, width: 200, height: 150, fills: [{ type: 'SOLID', color: { r: 1, g: 0, b: 0, a: 1 }, opacity: 1, visible: true }],
    })
    window.rectangleId = node.id
    store.requestRender()
  })()`)
  await frames(page, 5)
  await page.evaluate('host.store.select([window.rectangleId])')
  await frames(page)
  const selected = await shot()
  await page.evaluate('host.store.select([])')
  await frames(page)
  const cleared = await shot()
  // A frame while the view moves draws the scene itself.
  await page.evaluate('(() => { host.store.state.navigation.phase = "pan"; host.store.requestRepaint() })()')
  await frames(page)
  const direct = await shot()
  await page.close()
  const ck = await initCanvasKit()
  const [marked, kept, drawn] = [selected, cleared, direct].map((png) => decodePng(ck, png))
  expect(Buffer.from(kept!.data).equals(Buffer.from(drawn!.data))).toBe(true)
  // Inside the rectangle, away from the selection's marks, the scene shows while selected.
  const centre = (150 * drawn!.width + 200) * 4
  const red = [...drawn!.data.slice(centre, centre + 3)]
  expect(red[0]).toBeGreaterThan(200)
  expect([...marked!.data.slice(centre, centre + 3)]).toEqual(red)
})

test('without WebGL the canvas is marked and editing through the store still works', { timeout: 120_000 }, async () => {
  const page = await openHost({ noWebGL: true })
  const result = await page.evaluate(`(() => {
    const { store, canvas } = host
    const node = store.graph.createNode('RECTANGLE', store.state.currentPageId, { width: 10, height: 10 })
    store.select([node.id])
    store.updateNodeWithUndo(node.id, { x: 42 }, 'Move')
    store.pan(10, 5)
    return { error: canvas.dataset.surfaceError, ready: canvas.dataset.ready ?? null, x: store.graph.getNode(node.id).x, selected: [...store.state.selectedIds].length, panX: store.state.panX }
  })()`)
  await page.close()
  expect(result).toEqual({ error: 'webgl', ready: null, x: 42, selected: 1, panX: 10 })
})

test('the profiler panel shows over the drawing once toggled', { timeout: 120_000 }, async () => {
  const page = await openHost()
  await page.evaluate(`(() => {
    host.store.toggleProfiler()
    for (let k = 0; k < 5; k++) host.store.requestRepaint()
  })()`)
  await frames(page, 6)
  const png = await screenshot(page)
  await page.close()
  mkdirSync(OUT, { recursive: true })
  writeFileSync(new URL('profiler-panel.png', OUT), png)
  const image = decodePng(await initCanvasKit(), png)
  // Inside the panel at (6, 6) CSS, away from its text: the dark panel over the light page.
  const k = (40 * image.width + 580) * 4
  expect(Math.max(image.data[k]!, image.data[k + 1]!, image.data[k + 2]!)).toBeLessThan(60)
})

test('a scene with section titles, a component label, hover, measurement, guides and a collaborator', { timeout: 120_000 }, async () => {
  const page = await openHost({ rulers: true })
  await page.evaluate(`(() => {
    const { store } = host
    const pageId = store.state.currentPageId
    const solid = (r, g, b) => [{ type: 'SOLID', color: { r, g, b, a: 1 }, opacity: 1, visible: true }]
    const section = store.graph.createNode('SECTION', pageId, { name: 'Landing page', x: 40, y: 60, width: 320, height: 200, fills: solid(0.2, 0.22, 0.3) })
    store.graph.createNode('COMPONENT', pageId, { name: 'Button', x: 60, y: 290, width: 120, height: 36, fills: solid(0.9, 0.9, 1) })
    const card = store.graph.createNode('RECTANGLE', section.id, { x: 30, y: 40, width: 100, height: 60, fills: solid(0.85, 0.85, 0.85) })
    const dot = store.graph.createNode('ELLIPSE', section.id, { x: 200, y: 100, width: 80, height: 50, fills: solid(0.95, 0.7, 0.3) })
    store.graph.updateNode(pageId, { guides: [{ id: 'g', axis: 'x', position: 380 }] })
    store.select([card.id])
    store.setHoveredNode(dot.id)
    store.setMeasurementMode('shallow')
    store.state.remoteCursors = [{ x: 300, y: 250, color: { r: 0.1, g: 0.7, b: 0.3 }, name: 'Ana', selection: [] }]
    store.requestRender()
  })()`)
  await frames(page)
  const png = await screenshot(page)
  await page.close()
  mkdirSync(OUT, { recursive: true })
  writeFileSync(new URL('overlays.png', OUT), png)
  const image = decodePng(await initCanvasKit(), png)
  const at = (x: number, y: number) => Array.from(image.data.slice((y * image.width + x) * 4, (y * image.width + x) * 4 + 3))
  // In device pixels: the section's title pill just above its top-left corner takes the section's dark fill.
  const [r = 0, g = 0, b = 0] = at(84, 70)
  expect(Math.abs(r - 51) + Math.abs(g - 56) + Math.abs(b - 77)).toBeLessThan(40)
})
