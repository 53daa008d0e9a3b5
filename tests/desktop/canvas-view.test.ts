// Each fixture .fig named on the command line is drawn in the window at once, fitted to the view, and the
// canvas region of the screen matches our headless rendering of the same view.
import { execFileSync } from 'node:child_process'
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, realpathSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { afterEach, expect, test } from 'vitest'
import { decodeFigDocument } from '../../web/files/fig/decode-fig-document'
import { initCanvasKit } from '../../web/render/canvaskit/init-canvaskit'
import { renderRegion } from '../../web/render/export/raster-export'
import { fontManager } from '../../web/render/fonts/font-manager'
import { readBundledFontFromDisk } from '../../web/render/fonts/node-bundled-fonts'
import { prepareForExport } from '../../web/render/headless/export-preparation'
import { headlessRenderer } from '../../web/render/headless/headless-render'
import { decodePng, ssim, type Rgba } from '../../web/render/test-support/image-compare'
import { DesktopApp } from './desktop-app'
import { windowOrigin } from './x-pointer'

const FIXTURES = fileURLToPath(new URL('../../../shared/fixtures/fig/', import.meta.url))
const OUT = fileURLToPath(new URL('../../test-results/desktop-canvas/', import.meta.url))
const fixtures = existsSync(FIXTURES) ? readdirSync(FIXTURES).filter((name) => name.endsWith('.fig')) : []
if (fixtures.length === 0) console.log(`Skipping the desktop canvas tests: ${FIXTURES} holds no .fig files`)

interface ShownView {
  panX: number
  panY: number
  zoom: number
  pageIndex: number
  pageColor: { r: number; g: number; b: number; a: number }
  rect: { left: number; top: number; width: number; height: number }
  ratio: number
  innerHeight: number
}

let app: DesktopApp | undefined
let dir: string | undefined
afterEach(async () => {
  if (app) await app.stop()
  app = undefined
  if (dir) rmSync(dir, { recursive: true, force: true })
})

/** The rulers cover the view's top and left edges; the scene is compared inside them. */
const RULER = 20

function inside(image: Rgba, margin: number): Rgba {
  const width = image.width - margin
  const height = image.height - margin
  const data = new Uint8Array(width * height * 4)
  for (let y = 0; y < height; y++) data.set(image.data.subarray(((y + margin) * image.width + margin) * 4, ((y + margin) * image.width + image.width) * 4), y * width * 4)
  return { width, height, data }
}

async function headlessView(file: string, view: ShownView): Promise<Uint8Array> {
  fontManager.setBundledFontReader(readBundledFontFromDisk)
  const graph = decodeFigDocument(new Uint8Array(readFileSync(file)), {})
  const page = graph.getPages()[view.pageIndex]!
  const renderer = await headlessRenderer()
  renderer.invalidateAllPictures()
  const restore = await prepareForExport(renderer, graph, page.id, [])
  try {
    const region = { x: -view.panX / view.zoom, y: -view.panY / view.zoom, width: view.rect.width / view.zoom, height: view.rect.height / view.zoom }
    const png = renderRegion(renderer.ck, renderer, graph, page.id, region, Math.round(view.rect.width * view.ratio), Math.round(view.rect.height * view.ratio), view.pageColor)
    if (!png) throw new Error('nothing rendered')
    return png
  } finally {
    restore()
  }
}

// Without fixtures the one placeholder case is skipped: a file that declares no test at all fails to run.
test.skipIf(fixtures.length === 0).each(fixtures.length > 0 ? fixtures : ['(no fixture)'])('%s opened on the command line is shown, fitted, as we render it headless', { timeout: 180_000 }, async (name) => {
  dir = realpathSync(mkdtempSync(join(tmpdir(), 'brivel-canvas-')))
  copyFileSync(join(FIXTURES, name), join(dir, name))
  app = await DesktopApp.launch({ cwd: dir, args: [name] })
  await app.until('(() => { const t = window.zavezaDudove.getTabs(); return t.length === 1 && !t[0].isPreparing })()', 1200)
  await app.until('document.querySelector("[data-test-id=canvas-element]")?.dataset.ready === "1"', 1200)
  const read = `(() => {
    const store = window.zavezaDudove.getStore()
    const rect = document.querySelector('[data-test-id=canvas-element]').getBoundingClientRect()
    return JSON.stringify({ panX: store.state.panX, panY: store.state.panY, zoom: store.state.zoom,
      pageIndex: store.graph.getPages().findIndex((page) => page.id === store.state.currentPageId),
      pageColor: { ...store.state.pageColor },
      rect: { left: rect.left, top: rect.top, width: rect.width, height: rect.height }, ratio: devicePixelRatio, innerHeight })
  })()`
  // The fit comes one frame after the open; then the retained scene settles.
  await app.until(`JSON.parse(${read}).zoom !== 1 || JSON.parse(${read}).panX !== 0`, 400).catch(() => {})
  // The tool bar floats over the canvas; only the scene is compared.
  await app.eval(`document.querySelector('[data-test-id=desktop-toolbar]')?.style.setProperty('visibility', 'hidden'); true`)
  await new Promise((wake) => setTimeout(wake, 3000))
  const view = JSON.parse(await app.eval<string>(read)) as ShownView
  expect(view.rect.width).toBeGreaterThan(100)
  const shown = await app.window()
  const origin = windowOrigin(shown.title)
  // The native menu bar sits above the web view, inside the window.
  origin.y += shown.height - Math.round(view.innerHeight * view.ratio)
  mkdirSync(OUT, { recursive: true })
  const shownFile = join(OUT, `${name}.window.png`)
  const { width, height } = { width: Math.round(view.rect.width * view.ratio), height: Math.round(view.rect.height * view.ratio) }
  const [x, y] = [origin.x + Math.round(view.rect.left * view.ratio), origin.y + Math.round(view.rect.top * view.ratio)]
  execFileSync('import', ['-window', 'root', '-crop', `${width}x${height}+${x}+${y}`, '+repage', shownFile])
  const reference = await headlessView(join(FIXTURES, name), view)
  writeFileSync(join(OUT, `${name}.headless.png`), reference)
  const ck = await initCanvasKit()
  const margin = RULER * view.ratio
  const score = ssim(inside(decodePng(ck, new Uint8Array(readFileSync(shownFile))), margin), inside(decodePng(ck, reference), margin))
  console.log(`${name}: SSIM ${score.toFixed(4)} at zoom ${view.zoom.toFixed(4)}`)
  expect(score).toBeGreaterThanOrEqual(0.95)
})
