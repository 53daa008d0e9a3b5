// Vector editing on the running app with the real mouse and keyboard: flatten, point editing and the pen.
import { mkdirSync } from 'node:fs'
import { expect, test } from 'vitest'
import type { Page } from 'playwright-core'
import { useChromium } from './app-page'
import { createFrame, createNode, dragOnCanvas, inStore, nextFrames, nodeOf, openCanvas, screen, undoLabels } from './canvas-interaction-helpers'

const browser = useChromium()
const SHOTS = '/tmp/vec-shots'
mkdirSync(SHOTS, { recursive: true })

const BLACK_STROKE = { color: { r: 0, g: 0, b: 0, a: 1 }, weight: 2, opacity: 1, visible: true, align: 'CENTER' }
const zero = { x: 0, y: 0 }
const line = (start: number, end: number) => ({ start, end, tangentStart: zero, tangentEnd: zero })

/** An open path through the points (node coordinates) with a 2-pixel black stroke. */
function openPath(points: [number, number][]) {
  return {
    vertices: points.map(([x, y]) => ({ x, y })),
    segments: points.slice(1).map((_, k) => line(k, k + 1)),
    regions: [],
  }
}

type Network = { vertices: { x: number; y: number }[]; segments: { start: number; end: number }[]; regions: { loops: number[][] }[] }

/** The node's vertices on the page, read by entering point editing and leaving it without a commit. */
const pageVertices = (page: Page, id: string) =>
  inStore<[number, number][]>(page, `
    store.vectors.enterNodeEditMode(args)
    const points = store.vectors.getNodeEditState().vertices.map((v) => [v.x, v.y])
    store.vectors.exitNodeEditMode(false)
    return points`, id)

const networkOf = (page: Page, id: string) => inStore<Network>(page, 'return JSON.parse(JSON.stringify(store.graph.getNode(args).vectorNetwork))', id)
const tool = (page: Page) => inStore<string>(page, 'return store.state.activeTool')

async function click(page: Page, x: number, y: number): Promise<void> {
  const at = screen(x, y)
  await page.mouse.click(at.x, at.y)
  await nextFrames(page)
}

async function doubleClick(page: Page, x: number, y: number): Promise<void> {
  const at = screen(x, y)
  await page.mouse.dblclick(at.x, at.y)
  await nextFrames(page)
}

/** Mean absolute difference of two RGBA screenshots of the same size, 0..255. */
async function pixelDifference(page: Page, a: Buffer, b: Buffer): Promise<number> {
  return page.evaluate(async ([first, second]) => {
    const pixels = async (base64: string) => {
      const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob())
      const canvas = new OffscreenCanvas(image.width, image.height)
      const context = canvas.getContext('2d')!
      context.drawImage(image, 0, 0)
      return context.getImageData(0, 0, image.width, image.height).data
    }
    const [p, q] = [await pixels(first!), await pixels(second!)]
    let sum = 0
    for (let k = 0; k < p.length; k++) sum += Math.abs(p[k]! - q[k]!)
    return sum / p.length
  }, [a.toString('base64'), b.toString('base64')])
}

test('a 2 px line flattened is a "Flatten" vector with filled outlines that draws the same', async () => {
  const page = await openCanvas(browser())
  const id = await createNode(page, 'LINE', { x: 100, y: 100, width: 200, height: 0, strokes: [BLACK_STROKE] })
  const clip = { ...screen(80, 80), width: 240, height: 40 }
  const before = await page.screenshot({ clip, path: `${SHOTS}/flatten-before.png` })
  await inStore(page, 'store.select([args])', id)
  await page.keyboard.press('Alt+Shift+KeyF')
  await nextFrames(page)
  const [vectorId] = await inStore<string[]>(page, 'return [...store.state.selectedIds]')
  const vector = await inStore<{ type: string; name: string; regions: number; fills: number }>(page, `
    const n = store.graph.getNode(args)
    return { type: n.type, name: n.name, regions: n.vectorNetwork.regions.length, fills: n.fills.length }`, vectorId)
  expect(vector).toEqual({ type: 'VECTOR', name: 'Flatten', regions: 1, fills: 1 })
  expect(await undoLabels(page)).toEqual(['Flatten'])
  await inStore(page, 'store.clearSelection(); store.requestRender()')
  await nextFrames(page)
  const after = await page.screenshot({ clip, path: `${SHOTS}/flatten-after.png` })
  expect(await pixelDifference(page, before, after)).toBeLessThan(2)
  await page.close()
})

test('a point of a rotated vector dragged 40 px and Enter: still rotated, the others unmoved, one "Edit vector"', async () => {
  const page = await openCanvas(browser())
  const id = await createNode(page, 'VECTOR', { x: 100, y: 100, width: 100, height: 60, rotation: 30, vectorNetwork: openPath([[0, 0], [100, 0], [100, 60]]), strokes: [BLACK_STROKE] })
  const before = await pageVertices(page, id)

  // In and out without a change records nothing.
  await click(page, 150, 150)
  await doubleClick(page, 150, 150)
  expect(await inStore(page, 'return store.state.nodeEditState?.nodeId')).toBe(id)
  await page.keyboard.press('Enter')
  await nextFrames(page)
  expect(await inStore(page, 'return store.state.nodeEditState')).toBeNull()
  expect(await undoLabels(page)).toEqual([])

  await doubleClick(page, 150, 150)
  const [vx, vy] = before[2]!
  await dragOnCanvas(page, [vx, vy], [vx + 40, vy])
  await nextFrames(page)
  await page.screenshot({ path: `${SHOTS}/edit-rotated.png` })
  await page.keyboard.press('Enter')
  await nextFrames(page)
  expect((await nodeOf(page, id)).rotation).toBeCloseTo(30)
  const after = await pageVertices(page, id)
  for (const k of [0, 1]) {
    expect(after[k]![0]).toBeCloseTo(before[k]![0]!, 3)
    expect(after[k]![1]).toBeCloseTo(before[k]![1]!, 3)
  }
  expect(after[2]![0]).toBeCloseTo(vx + 40, 3)
  expect(await undoLabels(page)).toEqual(['Edit vector'])
  await page.close()
})

test('dragging an endpoint onto the other end closes the path', async () => {
  const page = await openCanvas(browser())
  const id = await createNode(page, 'VECTOR', { x: 100, y: 100, width: 100, height: 100, vectorNetwork: openPath([[0, 0], [100, 0], [100, 100], [0, 100]]), strokes: [BLACK_STROKE] })
  await click(page, 200, 150)
  await doubleClick(page, 200, 150)
  await dragOnCanvas(page, [100, 200], [102, 103])
  await nextFrames(page)
  await page.keyboard.press('Escape')
  await nextFrames(page)
  const network = await networkOf(page, id)
  expect(network.vertices).toHaveLength(3)
  expect(network.segments).toHaveLength(3)
  for (const k of [0, 1, 2]) expect(network.segments.filter((s) => s.start === k || s.end === k)).toHaveLength(2)
  await page.close()
})

test('pen clicks round a square and back on the first point make a closed vector; undo and redo', async () => {
  const page = await openCanvas(browser())
  await page.keyboard.press('KeyP')
  for (const [x, y] of [[100, 100], [200, 100], [200, 200], [100, 200]] as const) await click(page, x, y)
  await page.mouse.move(screen(150, 150).x, screen(150, 150).y)
  await nextFrames(page)
  await page.screenshot({ path: `${SHOTS}/pen-drawing.png` })
  await click(page, 100, 100)
  const [id] = await inStore<string[]>(page, 'return [...store.state.selectedIds]')
  const node = await inStore<{ type: string; x: number; y: number; strokes: unknown[] }>(page, 'const n = store.graph.getNode(args); return { type: n.type, x: n.x, y: n.y, strokes: n.strokes }', id)
  expect(node).toEqual({ type: 'VECTOR', x: 100, y: 100, strokes: [BLACK_STROKE] })
  expect((await networkOf(page, id!)).regions.map((r) => r.loops)).toEqual([[[0, 1, 2, 3]]])
  expect(await tool(page)).toBe('SELECT')
  await page.screenshot({ path: `${SHOTS}/pen-closed.png` })
  await page.keyboard.press('Control+KeyZ')
  await nextFrames(page)
  expect(await inStore(page, 'return !!store.graph.getNode(args)', id)).toBe(false)
  await page.keyboard.press('Control+Shift+KeyZ')
  await nextFrames(page)
  expect((await networkOf(page, id!)).vertices).toHaveLength(4)
  await page.close()
})

test('resuming a vector inside a frame from its endpoint keeps its id and parent; Escape leaves it unchanged', async () => {
  const page = await openCanvas(browser())
  const frame = await createFrame(page, { x: 50, y: 50, width: 400, height: 300 })
  const id = await createNode(page, 'VECTOR', { x: 50, y: 50, width: 100, height: 0, vectorNetwork: openPath([[0, 0], [100, 0]]), strokes: [BLACK_STROKE] }, frame)
  const original = await networkOf(page, id)

  // Escape: the pen path is dropped and the vector is as it was.
  await click(page, 150, 100)
  await doubleClick(page, 150, 100)
  await page.keyboard.press('KeyP')
  await click(page, 200, 100)
  expect(await inStore(page, 'return store.state.penState?.resumingNodeId')).toBe(id)
  await click(page, 250, 180)
  await page.keyboard.press('Escape')
  await nextFrames(page)
  expect(await networkOf(page, id)).toEqual(original)
  expect(await undoLabels(page)).toEqual([])

  await click(page, 150, 100)
  await doubleClick(page, 150, 100)
  await page.keyboard.press('KeyP')
  await click(page, 200, 100)
  await click(page, 250, 180)
  await page.screenshot({ path: `${SHOTS}/pen-resumed.png` })
  await page.keyboard.press('Enter')
  await nextFrames(page)
  expect((await nodeOf(page, id)).parentId).toBe(frame)
  expect((await networkOf(page, id)).vertices).toHaveLength(3)
  expect(await inStore(page, 'return store.graph.getChildren(args).map((n) => n.id)', frame)).toEqual([id])
  expect(await undoLabels(page)).toEqual(['Edit vector'])
  await page.screenshot({ path: `${SHOTS}/pen-resumed-done.png` })
  await page.close()
})

test('holding Space while pulling a pen handle moves the point; after Space the handle pulls from the moved point', async () => {
  const page = await openCanvas(browser())
  await page.keyboard.press('KeyP')
  await click(page, 100, 100)
  const moveTo = (x: number, y: number, steps = 1) => page.mouse.move(screen(x, y).x, screen(x, y).y, { steps })
  await moveTo(200, 100)
  await page.mouse.down()
  await moveTo(220, 130, 4)
  await page.keyboard.down('Space')
  await moveTo(240, 150)
  await moveTo(260, 170)
  await page.keyboard.up('Space')
  await moveTo(280, 170)
  await page.mouse.up()
  await nextFrames(page)
  const pen = await inStore<{ knot: { x: number; y: number }; drag: { x: number; y: number }; tool: string }>(page, `
    const pen = store.state.penState
    return { knot: { x: pen.vertices[1].x, y: pen.vertices[1].y }, drag: { ...pen.dragTangent }, tool: store.state.activeTool }`)
  expect(pen).toEqual({ knot: { x: 220, y: 120 }, drag: { x: 60, y: 50 }, tool: 'PEN' })
  await page.screenshot({ path: `${SHOTS}/pen-space.png` })
  await page.keyboard.press('Enter')
  await nextFrames(page)
  expect(await tool(page)).toBe('SELECT')
  expect(await undoLabels(page)).toEqual(['Create vector'])
  await page.close()
})
