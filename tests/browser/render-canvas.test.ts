// The renderer on a WebGL canvas in Chromium: a mixed scene draws, and a screenshot of the canvas matches the same
// scene rendered headlessly in Node.
import { mkdirSync, writeFileSync } from 'node:fs'
import type { Page } from 'playwright-core'
import { afterAll, beforeAll, expect, test } from 'vitest'
import { initCanvasKit } from '../../web/render/canvaskit/init-canvaskit'
import { renderRegion } from '../../web/render/export/raster-export'
import { fontManager } from '../../web/render/fonts/font-manager'
import { readBundledFontFromDisk } from '../../web/render/fonts/node-bundled-fonts'
import { prepareForExport } from '../../web/render/headless/export-preparation'
import { headlessRenderer } from '../../web/render/headless/headless-render'
import { decodePng, meanAbsoluteError, ssim } from '../../web/render/test-support/image-compare'
import { MIXED_SCENE_SIZE, mixedScene } from '../../web/render/test-support/mixed-scene'
import { launchChromium, type Browser } from './chromium'
import { startDevServer } from './fonts-dev-server'

const OUT = new URL('../../test-results/render/', import.meta.url)

let browser: Browser
let server: Awaited<ReturnType<typeof startDevServer>>

beforeAll(async () => {
  ;[browser, server] = await Promise.all([launchChromium(), startDevServer()])
})
afterAll(async () => {
  await Promise.all([browser?.close(), server?.close()])
})

async function openPage(): Promise<Page> {
  const page = await browser.context.newPage()
  await page.route(/^https?:\/\//, (route) => {
    const url = route.request().url()
    if (url === `${server.origin}/render-test.html`) {
      return route.fulfill({ contentType: 'text/html', body: `<!doctype html><title>render</title><body style="margin:0"><canvas id="c" width="${MIXED_SCENE_SIZE.width}" height="${MIXED_SCENE_SIZE.height}" style="width:${MIXED_SCENE_SIZE.width}px;height:${MIXED_SCENE_SIZE.height}px"></canvas>` })
    }
    return url.startsWith(server.origin) ? route.continue() : route.abort()
  })
  await page.goto(`${server.origin}/render-test.html`)
  return page
}

test('a mixed scene drawn on a WebGL canvas matches its headless rendering', { timeout: 120_000 }, async () => {
  const page = await openPage()
  // As text: the test runner would rewrite a dynamic import written in a function.
  const drawn = await page.evaluate(`(async () => {
    const { loadCanvasKit } = await import('/render/canvaskit/load-canvaskit.ts')
    const { CanvasRenderer } = await import('/render/renderer/canvas-renderer.ts')
    const { mixedScene } = await import('/render/test-support/mixed-scene.ts')
    const ck = await loadCanvasKit()
    const canvas = document.getElementById('c')
    const surface = ck.MakeWebGLCanvasSurface(canvas)
    if (!surface) return { error: 'no WebGL surface' }
    const renderer = new CanvasRenderer(ck, surface)
    await renderer.loadFonts()
    const { graph, pageId } = mixedScene()
    renderer.pageId = pageId
    renderer.viewportWidth = canvas.width
    renderer.viewportHeight = canvas.height
    renderer.render(graph)
    return { nodes: renderer.nodeCount, webgl: !!surface.reportBackendTypeIsGPU?.() }
  })()`)
  expect(drawn).toEqual({ nodes: 7, webgl: true })
  const screenshot = new Uint8Array(await page.locator('#c').screenshot())
  await page.close()

  fontManager.setBundledFontReader(readBundledFontFromDisk)
  const { graph, pageId } = mixedScene()
  const renderer = await headlessRenderer()
  const restore = await prepareForExport(renderer, graph, pageId, [])
  let headless: Uint8Array | null
  try {
    const region = { x: 0, y: 0, ...MIXED_SCENE_SIZE }
    headless = renderRegion(renderer.ck, renderer, graph, pageId, region, MIXED_SCENE_SIZE.width, MIXED_SCENE_SIZE.height, renderer.pageColor)
  } finally {
    restore()
  }
  mkdirSync(OUT, { recursive: true })
  writeFileSync(new URL('webgl-canvas.png', OUT), screenshot)
  writeFileSync(new URL('webgl-canvas-headless.png', OUT), headless!)
  const ck = await initCanvasKit()
  const ours = decodePng(ck, screenshot)
  const reference = decodePng(ck, headless!)
  // The GPU rasterises edges and text a little differently from the CPU, and the headless picture is supersampled.
  expect(ssim(ours, reference)).toBeGreaterThan(0.9)
  expect(meanAbsoluteError(ours, reference)).toBeLessThan(0.02)
})

test('on a WebGL canvas, leaves moved in their parent draw the pixels drawn under their own transforms', { timeout: 120_000 }, async () => {
  const page = await openPage()
  const differing = await page.evaluate(`(async () => {
    const { loadCanvasKit } = await import('/render/canvaskit/load-canvaskit.ts')
    const { CanvasRenderer } = await import('/render/renderer/canvas-renderer.ts')
    const { leafField } = await import('/render/test-support/leaf-field.ts')
    const ck = await loadCanvasKit()
    const element = document.getElementById('c')
    const surface = ck.MakeWebGLCanvasSurface(element)
    const renderer = new CanvasRenderer(ck, surface)
    const { graph, pageId } = leafField()
    const [zoom, panX, panY] = [2, 3.5, -7.25]
    Object.assign(renderer, { pageId, viewportWidth: element.width, viewportHeight: element.height, zoom, panX, panY })
    const read = () => {
      const image = surface.makeImageSnapshot()
      const info = { width: element.width, height: element.height, colorType: ck.ColorType.RGBA_8888, alphaType: ck.AlphaType.Unpremul, colorSpace: ck.ColorSpace.SRGB }
      const pixels = image.readPixels(0, 0, info)
      image.delete()
      return pixels
    }
    renderer.render(graph)
    const moved = read()
    const canvas = surface.getCanvas()
    const color = renderer.pageColor
    canvas.clear(ck.Color4f(color.r, color.g, color.b, 1))
    canvas.save()
    canvas.translate(panX, panY)
    canvas.scale(zoom, zoom)
    renderer.renderSceneToCanvas(canvas, graph, pageId)
    canvas.restore()
    surface.flush()
    const transformed = read()
    return moved.reduce((count, value, index) => count + (value === transformed[index] ? 0 : 1), 0)
  })()`)
  await page.close()
  expect(differing).toBe(0)
})
