// The real window takes a file dragged from a file manager: the image is placed where it is dropped and
// the page stays. A document whose images are missing or broken opens with placeholders and one warning.
import { execFileSync, spawn, type ChildProcess } from 'node:child_process'
import { mkdtempSync, realpathSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { afterEach, expect, test } from 'vitest'
import { missingImagesFig } from '../../web/canvas/images/image-test-files'
import { hashImageBytes } from '../../web/model/graph/nodes/hash-image-bytes'
import { pngBytes } from '../../web/render/test-support/make-png'
import { DesktopApp } from './desktop-app'
import { pointerDrag, screenPicture, windowOrigin } from './x-pointer'

const OUT = fileURLToPath(new URL('../../test-results/desktop-drops/', import.meta.url))
const SOURCE = fileURLToPath(new URL('./file-drag-source.c', import.meta.url))
const STORE = 'window.zavezaDudove.getStore()'
const sleep = (ms: number) => new Promise((wake) => setTimeout(wake, ms))
const shoot = (name: string) => screenPicture(join(OUT, name))

let app: DesktopApp | undefined
let source: ChildProcess | undefined
let dir: string | undefined
afterEach(async () => {
  source?.kill()
  source = undefined
  if (app) await app.stop()
  app = undefined
  if (dir) rmSync(dir, { recursive: true, force: true })
})

/** Builds and shows the file manager's stand-in with the file at the screen point; resolves once it is shown. */
function showDragSource(path: string, at: { x: number; y: number }): Promise<ChildProcess> {
  const program = join(dir!, 'file-drag-source')
  execFileSync('sh', ['-c', `cc -o "${program}" "${SOURCE}" $(pkg-config --cflags --libs gtk+-3.0)`])
  const child = spawn(program, [path, String(at.x), String(at.y)], { stdio: ['ignore', 'pipe', 'inherit'] })
  return new Promise((resolve, reject) => {
    child.stdout!.on('data', (chunk: Buffer) => chunk.toString().includes('ready') && resolve(child))
    child.on('exit', (code) => reject(new Error(`the drag source ended with ${code}`)))
  })
}

test('a .fig with missing and corrupt images opens with placeholders and the warning; a PNG dragged in from a file manager is placed and the page stays', { timeout: 180_000 }, async () => {
  dir = realpathSync(mkdtempSync(join(tmpdir(), 'brivel-drops-')))
  const { bytes } = await missingImagesFig(pngBytes(8, 8, [0, 0, 255, 255]))
  writeFileSync(join(dir, 'broken-images.fig'), bytes)
  const photo = pngBytes(300, 200, [230, 120, 20, 255])
  writeFileSync(join(dir, 'photo.png'), photo)

  app = await DesktopApp.launch({ cwd: dir, args: ['broken-images.fig'] })
  await app.until('(() => { const t = window.zavezaDudove.getTabs(); return t.length === 1 && !t[0].isPreparing })()', 1200)
  await app.until('document.querySelector("[data-test-id=canvas-element]")?.dataset.ready === "1"', 1200)
  await app.until('[...document.querySelectorAll("[data-toast-message]")].some((e) => e.textContent.includes("2 images in this document could not be loaded"))', 400)
  expect(await app.eval('[...document.querySelectorAll("[data-toast-message]")].map((e) => e.textContent)')).toEqual(['2 images in this document could not be loaded and are shown as placeholders'])
  expect(await app.eval(`${STORE}.graph.getChildren(${STORE}.state.currentPageId).map((node) => node.name)`)).toEqual(['missing', 'corrupt', 'good'])
  await sleep(1000)
  shoot('placeholders.png')

  const shown = await app.window()
  const layout = await app.eval<{ left: number; top: number; width: number; height: number; innerHeight: number; ratio: number; href: string }>(`(() => {
    const rect = document.querySelector('[data-test-id=canvas-element]').getBoundingClientRect()
    return { left: rect.left, top: rect.top, width: rect.width, height: rect.height, innerHeight, ratio: devicePixelRatio, href: location.href }
  })()`)
  const origin = windowOrigin(shown.title)
  origin.y += shown.height - Math.round(layout.innerHeight * layout.ratio)
  const target = { x: Math.round(origin.x + layout.left + layout.width * 0.7), y: Math.round(origin.y + layout.top + layout.height * 0.7) }
  source = await showDragSource(join(dir, 'photo.png'), { x: 1460, y: 900 })
  await sleep(500)
  await pointerDrag({ x: 1500, y: 930 }, target)
  await app.until(`${STORE}.graph.getChildren(${STORE}.state.currentPageId).length === 4`, 200)
  const placed = await app.eval<{ name: string; width: number; height: number; hash: string; label: string; href: string }>(`(() => {
    const store = ${STORE}
    const node = store.graph.getChildren(store.state.currentPageId)[3]
    return { name: node.name, width: node.width, height: node.height, hash: node.fills[0].imageHash, label: store.undo.undoStack.at(-1).label, href: location.href }
  })()`)
  expect(placed).toEqual({ name: 'photo', width: 300, height: 200, hash: hashImageBytes(photo), label: 'Place files', href: layout.href })
  await sleep(500)
  shoot('dropped.png')
})
