// Files and components dropped onto the canvas of the app, as the browser delivers them.
import type { Page } from 'playwright-core'
import { expect, test } from 'vitest'
import { hashImageBytes } from '../../web/model/graph/nodes/hash-image-bytes'
import { initCanvasKit } from '../../web/render/canvaskit/init-canvaskit'
import { pngBytes } from '../../web/render/test-support/make-png'
import { openApp, useChromium } from './app-page'

const browser = useChromium()

interface DroppedFile {
  name: string
  type: string
  bytes: number[]
}

interface Drop {
  files?: DroppedFile[]
  data?: Record<string, string>
}

type Store = {
  graph: {
    getNode(id: string): { id: string; type: string; name: string; x: number; y: number; width: number; height: number; parentId: string | null; childIds: string[]; fills: { type: string; imageHash?: string }[]; isMask?: boolean } | undefined
    getAllNodes(): Iterable<{ id: string; type: string; name: string }>
    createNode(type: string, parentId: string, fields: Record<string, unknown>): { id: string }
    images: Map<string, Uint8Array>
  }
  state: { currentPageId: string; panX: number; panY: number; zoom: number }
  undo: { undoStack: { label: string }[] }
  setSelectedIds(ids: Set<string>): void
  requestRender(): void
}
type AppWindow = { zavezaDudove: { getStore(): Store } }

async function openCanvas(): Promise<Page> {
  const page = await openApp(browser())
  await expect.poll(() => page.locator('[data-test-id="canvas-element"]').getAttribute('data-ready'), { timeout: 30_000 }).toBe('1')
  // Canvas points are then the canvas element's own pixels; the pan takes up a fractional element position,
  // since events carry whole client pixels.
  await page.evaluate(() => {
    const store = (window as unknown as AppWindow).zavezaDudove.getStore()
    const box = document.querySelector('[data-test-id="canvas-element"]')!.getBoundingClientRect()
    Object.assign(store.state, { panX: Math.round(box.left) - box.left, panY: Math.round(box.top) - box.top, zoom: 1 })
    store.requestRender()
  })
  return page
}

/** Drags the payload onto the canvas and drops it at the canvas point, as the browser's own drag does. */
function drop(page: Page, x: number, y: number, payload: Drop): Promise<void> {
  return page.evaluate(({ x, y, payload }) => {
    const canvas = document.querySelector('[data-test-id="canvas-element"]')!
    const box = canvas.getBoundingClientRect()
    const transfer = new DataTransfer()
    for (const file of payload.files ?? []) transfer.items.add(new File([new Uint8Array(file.bytes)], file.name, { type: file.type }))
    for (const [type, value] of Object.entries(payload.data ?? {})) transfer.setData(type, value)
    for (const type of ['dragenter', 'dragover', 'drop']) {
      canvas.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, clientX: Math.round(box.left) + x, clientY: Math.round(box.top) + y, bubbles: true, cancelable: true }))
    }
  }, { x, y, payload })
}

const pageNodes = (page: Page) =>
  page.evaluate(() => {
    const store = (window as unknown as AppWindow).zavezaDudove.getStore()
    return store.graph.getNode(store.state.currentPageId)!.childIds.map((id) => {
      const { type, name, x, y, width, height, fills, parentId } = store.graph.getNode(id)!
      return { id, type, name, x, y, width, height, fills, parentId }
    })
  })
const undoLabels = (page: Page) => page.evaluate(() => (window as unknown as AppWindow).zavezaDudove.getStore().undo.undoStack.map((entry) => entry.label))

const file = (name: string, type: string, bytes: Uint8Array | string): DroppedFile => ({ name, type, bytes: [...(typeof bytes === 'string' ? new TextEncoder().encode(bytes) : bytes)] })

test('a 6000 × 3000 PNG dropped at (500, 500) becomes one 4096 × 2048 image rectangle centred there, with the file’s bytes, as one step', async () => {
  const png = pngBytes(6000, 3000, [40, 120, 200, 255])
  const page = await openCanvas()
  const before = (await undoLabels(page)).length
  await drop(page, 500, 500, { files: [file('wide.png', 'image/png', png)] })
  await expect.poll(() => pageNodes(page), { timeout: 10_000 }).toHaveLength(1)
  const [placed] = await pageNodes(page)
  expect(placed).toMatchObject({ type: 'RECTANGLE', name: 'wide', x: 500 - 2048, y: 500 - 1024, width: 4096, height: 2048, fills: [{ type: 'IMAGE', imageHash: hashImageBytes(png) }] })
  const stored = await page.evaluate((key) => [...((window as unknown as AppWindow).zavezaDudove.getStore().graph.images.get(key) ?? [])].length, hashImageBytes(png))
  expect(stored).toBe(png.length)
  expect((await undoLabels(page)).slice(before)).toEqual(['Place files'])
  await page.close()
})

test('a text file and a corrupt PNG place nothing; with a good PNG in the same drop only that one is placed', async () => {
  const good = pngBytes(100, 50, [0, 200, 0, 255])
  const corrupt = new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 1, 2, 3, 4, 5, 6, 7, 8, 9])
  const page = await openCanvas()
  await drop(page, 100, 100, { files: [file('notes.txt', 'text/plain', 'hello'), file('broken.png', 'image/png', corrupt)] })
  await drop(page, 300, 300, { files: [file('notes.txt', 'text/plain', 'hello'), file('broken.png', 'image/png', corrupt), file('good.png', 'image/png', good)] })
  await expect.poll(() => pageNodes(page), { timeout: 10_000 }).toHaveLength(1)
  expect((await pageNodes(page))[0]).toMatchObject({ name: 'good', x: 250, y: 275, width: 100, height: 50 })
  expect((await undoLabels(page)).filter((label) => label === 'Place files')).toHaveLength(1)
  await page.close()
})

test('a component dragged from the assets list becomes an instance centred on the drop point, inside the frame there', async () => {
  const page = await openCanvas()
  const componentId = await page.evaluate(() => {
    const store = (window as unknown as AppWindow).zavezaDudove.getStore()
    return store.graph.createNode('COMPONENT', store.state.currentPageId, { name: 'Button', x: 2000, y: 2000, width: 100, height: 40 }).id
  })
  const png = file('also.png', 'image/png', pngBytes(10, 10, [0, 0, 0, 255]))
  await drop(page, 500, 300, { data: { 'application/x-briveldesign-component': componentId }, files: [png] })
  const [, instance] = await pageNodes(page)
  expect(instance).toMatchObject({ type: 'INSTANCE', x: 450, y: 280 })
  expect((await undoLabels(page)).at(-1)).toBe('Create instance')

  const frameId = await page.evaluate(() => {
    const store = (window as unknown as AppWindow).zavezaDudove.getStore()
    store.setSelectedIds(new Set())
    return store.graph.createNode('FRAME', store.state.currentPageId, { name: 'Card', x: 400, y: 200, width: 300, height: 300 }).id
  })
  await drop(page, 500, 300, { data: { 'application/x-briveldesign-component': componentId } })
  const child = await page.evaluate((id) => {
    const store = (window as unknown as AppWindow).zavezaDudove.getStore()
    const node = store.graph.getNode(store.graph.getNode(id)!.childIds[0]!)!
    return { type: node.type, x: node.x, y: node.y }
  }, frameId)
  expect(child).toEqual({ type: 'INSTANCE', x: 50, y: 80 })
  expect((await pageNodes(page)).filter((node) => node.type === 'RECTANGLE')).toEqual([])
  await page.close()
})

const CLIPPED_SVG = `<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">
<defs><clipPath id="outer"><rect x="20" y="20" width="160" height="160" rx="24"/></clipPath><clipPath id="inner"><circle cx="100" cy="100" r="92"/></clipPath></defs>
<rect width="200" height="200" fill="#ffffff"/>
<g clip-path="url(#outer)"><g clip-path="url(#inner)"><rect width="200" height="200" fill="#e03030"/><rect x="100" width="100" height="200" fill="#3050e0"/></g></g>
</svg>`

async function pixels(png: Buffer): Promise<Uint8Array> {
  const ck = await initCanvasKit()
  const image = ck.MakeImageFromEncoded(new Uint8Array(png))!
  const data = image.readPixels(0, 0, { width: image.width(), height: image.height(), colorType: ck.ColorType.RGBA_8888, alphaType: ck.AlphaType.Unpremul, colorSpace: ck.ColorSpace.SRGB })!
  image.delete()
  return data as Uint8Array
}

test('an SVG file with two nested clip paths becomes nested clip frames with masks, drawn as Chromium draws the file', async () => {
  const page = await openCanvas()
  await drop(page, 300, 300, { files: [file('SVG.svg', '', CLIPPED_SVG)] })
  await expect.poll(() => pageNodes(page), { timeout: 10_000 }).toHaveLength(1)
  const tree = await page.evaluate(() => {
    const store = (window as unknown as AppWindow).zavezaDudove.getStore()
    const shape = (id: string): unknown => {
      const node = store.graph.getNode(id)!
      const label = node.isMask ? `${node.name} (mask)` : node.name
      return node.childIds.length === 0 ? label : { [label]: node.childIds.map(shape) }
    }
    return shape(store.graph.getNode(store.state.currentPageId)!.childIds[0]!)
  })
  expect(tree).toEqual({ SVG: ['path 1', { 'clip 2': ['path 2 (mask)', { 'clip 2': ['path 2 (mask)', 'path 2'] }] }] })
  expect((await undoLabels(page)).at(-1)).toBe('Place files')

  // The frame's box, unselected, beside Chromium's own drawing of the file.
  await page.evaluate(() => {
    const store = (window as unknown as AppWindow).zavezaDudove.getStore()
    store.setSelectedIds(new Set())
    store.requestRender()
  })
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))))
  const box = (await page.locator('[data-test-id="canvas-element"]').boundingBox())!
  const drawn = await page.screenshot({ clip: { x: box.x + 200, y: box.y + 200, width: 200, height: 200 } })
  const reference = await browser().context.newPage()
  await reference.setContent(`<body style="margin:0"><img src="data:image/svg+xml,${encodeURIComponent(CLIPPED_SVG)}"></body>`)
  await reference.locator('img').evaluate((img: HTMLImageElement) => img.decode())
  const own = await reference.screenshot({ clip: { x: 0, y: 0, width: 200, height: 200 } })
  await Promise.all([page.close(), reference.close()])
  const [a, b] = await Promise.all([pixels(drawn), pixels(own)])
  let total = 0
  let far = 0
  for (let i = 0; i < a.length; i += 4) {
    const difference = Math.max(Math.abs(a[i]! - b[i]!), Math.abs(a[i + 1]! - b[i + 1]!), Math.abs(a[i + 2]! - b[i + 2]!))
    total += difference
    if (difference > 48) far++
  }
  // The canvas may draw in a wider colour space than the screenshot assumes: colours move by up to 20 levels.
  expect(total / (a.length / 4) / 255).toBeLessThan(0.05)
  expect(far / (a.length / 4)).toBeLessThan(0.015)
})

test('a file dropped outside the canvas is refused by the page, so the browser never opens it in place of the app', async () => {
  const page = await openCanvas()
  const refused = await page.evaluate(() => {
    const transfer = new DataTransfer()
    transfer.items.add(new File(['x'], 'photo.png', { type: 'image/png' }))
    const target = document.querySelector('[data-test-id="canvas-element"]')!.parentElement!.parentElement ?? document.body
    return ['dragover', 'drop'].map((type) => !target.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true })))
  })
  expect(refused).toEqual([true, true])
  expect(await pageNodes(page)).toEqual([])
  await page.close()
})
