// The canvas in the real window answers the real pointer: a rectangle drawn, a node dragged and a
// Ctrl-wheel zoom, with the page itself never magnified (touchpad pinches go to the page).
import { copyFileSync, existsSync, mkdtempSync, readdirSync, realpathSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { afterEach, expect, test } from 'vitest'
import { DesktopApp } from './desktop-app'
import { pointerDrag, screenPicture, windowOrigin, xdotool } from './x-pointer'

const FIXTURES = fileURLToPath(new URL('../../../shared/fixtures/fig/', import.meta.url))
const OUT = fileURLToPath(new URL('../../test-results/desktop-canvas-interaction/', import.meta.url))
const fixture = existsSync(FIXTURES) ? readdirSync(FIXTURES).find((name) => name.endsWith('.fig')) : undefined
if (!fixture) console.log(`Skipping the desktop canvas interaction test: ${FIXTURES} holds no .fig files`)

let app: DesktopApp | undefined
let dir: string | undefined
afterEach(async () => {
  if (app) await app.stop()
  app = undefined
  if (dir) rmSync(dir, { recursive: true, force: true })
})

const STORE = 'window.zavezaDudove.getStore()'
const sleep = (ms: number) => new Promise((wake) => setTimeout(wake, ms))
const shoot = (name: string) => screenPicture(join(OUT, name))

test.skipIf(!fixture)('with a fixture open: a drawn rectangle, a dragged node and a Ctrl-wheel zoom; the page is never magnified', { timeout: 180_000 }, async () => {
  dir = realpathSync(mkdtempSync(join(tmpdir(), 'brivel-interaction-')))
  copyFileSync(join(FIXTURES, fixture!), join(dir, fixture!))
  app = await DesktopApp.launch({ cwd: dir, args: [fixture!] })
  await app.until('(() => { const t = window.zavezaDudove.getTabs(); return t.length === 1 && !t[0].isPreparing })()', 1200)
  await app.until('document.querySelector("[data-test-id=canvas-element]")?.dataset.ready === "1"', 1200)
  // The open fits the page into the view a frame later; the test's own view comes after that.
  await app.until(`${STORE}.state.zoom !== 1 || ${STORE}.state.panX !== 0`, 400).catch(() => {})
  await sleep(2000)
  const shown = await app.window()
  expect(shown.pageMagnification).toBe(false)

  // Half the fitted zoom with the content at the top left leaves the right of the canvas empty.
  const layout = await app.eval<{ left: number; top: number; width: number; height: number; innerHeight: number; ratio: number; zoom: number }>(`(() => {
    const store = ${STORE}
    const boxes = store.graph.getChildren(store.state.currentPageId).map((node) => store.graph.getAbsoluteBounds(node.id))
    const minX = Math.min(...boxes.map((b) => b.x)), minY = Math.min(...boxes.map((b) => b.y))
    const zoom = store.state.zoom / 2
    Object.assign(store.state, { zoom, panX: 40 - minX * zoom, panY: 40 - minY * zoom })
    store.requestRepaint()
    const rect = document.querySelector('[data-test-id=canvas-element]').getBoundingClientRect()
    return { left: rect.left, top: rect.top, width: rect.width, height: rect.height, innerHeight, ratio: devicePixelRatio, zoom }
  })()`)
  const origin = windowOrigin(shown.title)
  origin.y += shown.height - Math.round(layout.innerHeight * layout.ratio)
  const at = (fx: number, fy: number) => ({ x: Math.round(origin.x + layout.left + layout.width * fx), y: Math.round(origin.y + layout.top + layout.height * fy) })
  const before = await app.eval<{ scale: number; ratio: number }>('({ scale: visualViewport.scale, ratio: devicePixelRatio })')

  await app.eval(`${STORE}.setActiveTool('RECTANGLE')`)
  await pointerDrag(at(0.7, 0.3), at(0.85, 0.5))
  // Under Xvfb the page takes its time with the input; the release ends the drawing.
  await app.until(`${STORE}.state.activeTool === 'SELECT'`, 200)
  const drawn = await app.eval<{ id: string; type: string; width: number; tool: string }>(`(() => {
    const store = ${STORE}
    const node = store.graph.getNode([...store.state.selectedIds][0])
    return { id: node.id, type: node.type, width: node.width, tool: store.state.activeTool }
  })()`)
  expect([drawn.type, drawn.tool]).toEqual(['RECTANGLE', 'SELECT'])
  expect(drawn.width).toBeCloseTo((layout.width * 0.15) / layout.zoom, -1)
  shoot('drawn.png')

  const position = () => app!.eval<{ x: number; y: number }>(`${STORE}.graph.getAbsolutePosition(${JSON.stringify(drawn.id)})`)
  const start = await position()
  // Pressed in the middle of the rectangle as it is shown now, dragged 30 % of the canvas down.
  const middle = await app.eval<{ x: number; y: number }>(`(() => {
    const store = ${STORE}
    const node = store.graph.getNode(${JSON.stringify(drawn.id)})
    const at = store.graph.getAbsolutePosition(node.id)
    const rect = document.querySelector('[data-test-id=canvas-element]').getBoundingClientRect()
    return { x: rect.left + (at.x + node.width / 2) * store.state.zoom + store.state.panX, y: rect.top + (at.y + node.height / 2) * store.state.zoom + store.state.panY }
  })()`)
  const press = { x: Math.round(origin.x + middle.x), y: Math.round(origin.y + middle.y) }
  await pointerDrag(press, { x: press.x, y: press.y + Math.round(layout.height * 0.3) })
  await app.until(`${STORE}.undo.undoStack.at(-1)?.label === 'Move'`, 400)
  const moved = await position()
  expect(moved.x).toBeCloseTo(start.x, 0)
  expect((moved.y - start.y) * layout.zoom).toBeCloseTo(layout.height * 0.3, -1)
  expect(await app.eval(`${STORE}.undo.undoStack.map((entry) => entry.label).slice(-2)`)).toEqual(['Create shape', 'Move'])
  shoot('moved.png')

  const pointer = at(0.5, 0.5)
  xdotool('mousemove', String(pointer.x), String(pointer.y))
  await sleep(100)
  xdotool('keydown', 'ctrl')
  xdotool('click', '4')
  xdotool('keyup', 'ctrl')
  await app.until(`${STORE}.state.zoom > ${layout.zoom * 1.01}`, 100)
  await sleep(500)
  shoot('zoomed.png')
  expect(await app.eval('({ scale: visualViewport.scale, ratio: devicePixelRatio })')).toEqual(before)
  expect((await app.window()).pageMagnification).toBe(false)
})
