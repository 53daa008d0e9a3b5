// The select tool's own gestures and the view's navigation on the running app, with the real mouse,
// keyboard and touch.
import { expect, test } from 'vitest'
import type { Page } from 'playwright-core'
import { useChromium } from './app-page'
import { canvasOrigin, createFrame, createNode, dragOnCanvas, inStore, nextFrames, nodeOf, openCanvas, screen, undoLabels } from './canvas-interaction-helpers'

const browser = useChromium()

const selection = (page: Page) => inStore<string[]>(page, 'return [...store.state.selectedIds]')
const view = (page: Page) => inStore<{ zoom: number; panX: number; panY: number }>(page, 'return { zoom: store.state.zoom, panX: store.state.panX, panY: store.state.panY }')

/** A horizontal auto-layout frame at (0, 0), no padding, spacing 10, holding A, B, C each 100 × 100, laid out. */
async function autoLayoutRow(page: Page): Promise<{ frame: string; names: () => Promise<string[]>; ids: string[] }> {
  const frame = await createFrame(page, { x: 0, y: 0, width: 320, height: 100, layoutMode: 'HORIZONTAL', itemSpacing: 10 })
  const made = await inStore<{ frame: string; ids: string[] }>(page, `
    const frame = args
    const ids = ['A', 'B', 'C'].map((name) => store.graph.createNode('RECTANGLE', frame, { name, width: 100, height: 100 }).id)
    store.runLayoutForNode(frame)
    store.requestRender()
    return { frame, ids }`, frame)
  await nextFrames(page)
  const names = () => inStore<string[]>(page, 'return store.graph.getChildren(args).map((child) => child.name)', made.frame)
  return { ...made, names }
}

test('a marquee over two partly covered page children with a hidden and a locked one inside selects exactly the two', async () => {
  const page = await openCanvas(browser())
  const frame = await createFrame(page, { x: 0, y: 0, width: 100, height: 100 })
  const inner = await createNode(page, 'RECTANGLE', { x: 60, y: 60, width: 20, height: 20 }, frame)
  const other = await createNode(page, 'RECTANGLE', { x: 150, y: 0, width: 100, height: 100 })
  await createNode(page, 'RECTANGLE', { x: 110, y: 55, width: 20, height: 20, visible: false })
  await createNode(page, 'RECTANGLE', { x: 120, y: 60, width: 10, height: 10, locked: true })
  const start = screen(-20, 50)
  const end = screen(200, 80)
  await page.mouse.move(start.x, start.y)
  await page.mouse.down()
  await page.mouse.move(end.x, end.y, { steps: 6 })
  await nextFrames(page)
  expect(await inStore(page, 'return store.state.marquee')).toEqual({ x: -20, y: 50, width: 220, height: 30 })
  await page.screenshot({ path: '/tmp/dm-shots/marquee.png' })
  await page.mouse.up()
  expect(await selection(page)).toEqual([frame, other])
  expect(await selection(page)).not.toContain(inner)
  expect(await inStore(page, 'return store.state.marquee')).toBeNull()
  await page.close()
})

test('rotating from 170° by +20° previews −170°, with Shift −165°; the release records one "Rotate"; a knob press alone nothing', async () => {
  const page = await openCanvas(browser())
  const id = await createNode(page, 'RECTANGLE', { x: 0, y: 0, width: 100, height: 100, rotation: 170 })
  await inStore(page, 'store.select([args])', id)
  // The knob lies 24 pixels beyond the turned top edge's middle; the pointer then swings 20° about the centre.
  const radians = (degrees: number) => (degrees * Math.PI) / 180
  const knobAt = (degrees: number) => {
    const r = 50 + 24
    return [50 + r * Math.cos(radians(degrees)), 50 + r * Math.sin(radians(degrees))] as [number, number]
  }
  const knob = screen(...knobAt(80))
  await page.mouse.move(knob.x, knob.y)
  await page.mouse.down()
  await page.mouse.up()
  expect(await undoLabels(page)).toEqual([])

  await page.mouse.down()
  for (const degrees of [85, 90, 95, 100]) {
    const to = screen(...knobAt(degrees))
    await page.mouse.move(to.x, to.y)
  }
  await nextFrames(page)
  const preview = () => inStore<{ angle: number } | null>(page, 'return store.state.rotationPreview')
  // Mouse events carry whole pixels, so the swing is 20° to within a fraction of a degree.
  expect((await preview())?.angle).toBeCloseTo(-170, 0)
  expect((await nodeOf(page, id)).rotation).toBe(170)
  await page.keyboard.down('Shift')
  const last = screen(...knobAt(100.2))
  await page.mouse.move(last.x, last.y)
  await nextFrames(page)
  expect((await preview())?.angle).toBe(-165)
  await page.screenshot({ path: '/tmp/dm-shots/rotation.png' })
  await page.mouse.up()
  await page.keyboard.up('Shift')
  expect([(await nodeOf(page, id)).rotation, await preview(), await undoLabels(page)]).toEqual([-165, null, ['Rotate']])
  await page.close()
})

test('a move cut short by a lost window focus puts the node back and records nothing', async () => {
  const page = await openCanvas(browser())
  const id = await createNode(page, 'RECTANGLE', { x: 0, y: 0, width: 100, height: 100 })
  const from = screen(50, 50)
  await page.mouse.move(from.x, from.y)
  await page.mouse.down()
  await page.mouse.move(from.x + 80, from.y + 40, { steps: 5 })
  await nextFrames(page)
  expect(await nodeOf(page, id)).toMatchObject({ x: 80, y: 40 })
  await page.evaluate(() => window.dispatchEvent(new Event('blur')))
  await page.mouse.up()
  expect(await nodeOf(page, id)).toMatchObject({ x: 0, y: 0 })
  expect(await undoLabels(page)).toEqual([])
  expect(await inStore(page, 'return store.undo.isBatching')).toBe(false)
  await page.close()
})

test('dragging B of A, B, C in a horizontal auto layout to x 300 shows the line at x 325 and gives A, C, B with one "Reorder"', async () => {
  const page = await openCanvas(browser())
  const row = await autoLayoutRow(page)
  await inStore(page, 'store.select([args])', row.ids[1])
  const from = screen(160, 50)
  const to = screen(300, 50)
  await page.mouse.move(from.x, from.y)
  await page.mouse.down()
  await page.mouse.move(to.x, to.y, { steps: 8 })
  await nextFrames(page)
  expect(await inStore(page, 'return store.state.layoutInsertIndicator')).toMatchObject({ parentId: row.frame, index: 2, x: 325, y: 0, length: 100, direction: 'VERTICAL' })
  await page.screenshot({ path: '/tmp/dm-shots/reorder-line.png' })
  await page.mouse.up()
  expect(await row.names()).toEqual(['A', 'C', 'B'])
  expect(await undoLabels(page)).toEqual(['Reorder'])
  await page.close()
})

test('Alt-dragging 50 px makes "Rectangle copy" with one "Duplicate"; an Alt-press without a move leaves nothing', async () => {
  const page = await openCanvas(browser())
  const id = await createNode(page, 'RECTANGLE', { name: 'Rectangle', x: 0, y: 0, width: 100, height: 100 })
  const names = () => inStore<string[]>(page, 'return store.graph.getChildren(store.state.currentPageId).map((node) => node.name)')
  await page.keyboard.down('Alt')
  const at = screen(50, 50)
  await page.mouse.click(at.x, at.y)
  expect([await names(), await undoLabels(page), await selection(page)]).toEqual([['Rectangle'], [], [id]])
  await dragOnCanvas(page, [50, 50], [100, 50])
  await page.keyboard.up('Alt')
  expect(await names()).toEqual(['Rectangle', 'Rectangle copy'])
  expect(await undoLabels(page)).toEqual(['Duplicate'])
  expect(await nodeOf(page, id)).toMatchObject({ x: 0, y: 0 })
  await page.close()
})

test('a rectangle dragged into a frame becomes its child at the same place on screen; one undo puts it back at its old index', async () => {
  const page = await openCanvas(browser())
  const id = await createNode(page, 'RECTANGLE', { x: 0, y: 0, width: 50, height: 50 })
  await createNode(page, 'ELLIPSE', { x: 0, y: 200, width: 50, height: 50 })
  const frame = await createFrame(page, { x: 300, y: 0, width: 200, height: 200 })
  const pageId = await inStore<string>(page, 'return store.state.currentPageId')
  const index = () => inStore<number>(page, 'return store.graph.getNode(store.state.currentPageId).childIds.indexOf(args)', id)
  expect(await index()).toBe(0)
  await dragOnCanvas(page, [25, 25], [375, 75])
  expect((await nodeOf(page, id)).parentId).toBe(frame)
  expect(await inStore(page, 'return store.graph.getAbsolutePosition(args)', id)).toEqual({ x: 350, y: 50 })
  await page.screenshot({ path: '/tmp/dm-shots/into-frame.png' })
  expect(await undoLabels(page)).toEqual(['Move'])
  await inStore(page, 'store.undoAction()')
  expect([(await nodeOf(page, id)).parentId, await index()]).toEqual([pageId, 0])
  expect(await nodeOf(page, id)).toMatchObject({ x: 0, y: 0 })
  await page.close()
})

test('ten wheel events of deltaY 10 in one frame pan the view by −100 once', async () => {
  const page = await openCanvas(browser())
  const before = await view(page)
  const changes = await page.evaluate(async () => {
    const store = (window as unknown as { zavezaDudove: { getStore(): { onEditorEvent(name: string, handler: () => void): () => void } } }).zavezaDudove.getStore()
    let count = 0
    const off = store.onEditorEvent('viewport:changed', () => void count++)
    const canvas = document.querySelector('[data-test-id="canvas-element"]')!
    for (let k = 0; k < 10; k++) canvas.dispatchEvent(new WheelEvent('wheel', { deltaY: 10, clientX: 300, clientY: 300, bubbles: true, cancelable: true }))
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)))
    off()
    return count
  })
  expect(changes).toBe(1)
  expect(await view(page)).toEqual({ ...before, panY: before.panY - 100 })
  await page.close()
})

test('a Ctrl-wheel of −100 zooms by 2^0.25 and keeps the point under the pointer in place', async () => {
  const page = await openCanvas(browser())
  const pointer = { x: 500, y: 400 }
  const canvasPoint = (v: { zoom: number; panX: number; panY: number }) => [(pointer.x - canvasOrigin().x - v.panX) / v.zoom, (pointer.y - canvasOrigin().y - v.panY) / v.zoom]
  const before = await view(page)
  await page.mouse.move(pointer.x, pointer.y)
  await page.keyboard.down('Control')
  await page.mouse.wheel(0, -100)
  await page.keyboard.up('Control')
  await expect.poll(async () => (await view(page)).zoom).not.toBe(before.zoom)
  const after = await view(page)
  expect(after.zoom).toBeCloseTo(2 ** 0.25, 6)
  const [x, y] = canvasPoint(after)
  const [x0, y0] = canvasPoint(before)
  expect(x).toBeCloseTo(x0!, 6)
  expect(y).toBeCloseTo(y0!, 6)
  await page.close()
})

test('one finger drags a node like the mouse; a second finger releases that drag, and spreading both to twice their distance doubles the zoom', async () => {
  const page = await openCanvas(browser())
  const id = await createNode(page, 'RECTANGLE', { x: 100, y: 100, width: 100, height: 100 })
  const session = await page.context().newCDPSession(page)
  await session.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 2 })
  type Point = { x: number; y: number }
  const touch = (type: 'touchStart' | 'touchMove' | 'touchEnd', points: Point[]) =>
    session.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((point, k) => ({ ...point, id: k + 1 })) })
  const finger = screen(150, 150)
  await touch('touchStart', [finger])
  for (const dy of [10, 20, 30, 40]) await touch('touchMove', [{ x: finger.x, y: finger.y + dy }])
  const held = { x: finger.x, y: finger.y + 40 }
  await touch('touchStart', [held, { x: held.x + 100, y: held.y }])
  expect(await nodeOf(page, id)).toMatchObject({ x: 100, y: 140 })
  expect(await undoLabels(page)).toEqual(['Move'])
  for (const spread of [120, 150, 180, 200]) await touch('touchMove', [held, { x: held.x + spread, y: held.y }])
  await touch('touchEnd', [])
  expect((await view(page)).zoom).toBeCloseTo(2, 6)
  await nextFrames(page)
  await page.screenshot({ path: '/tmp/dm-shots/pinch.png' })
  await page.close()
})

test('the padding editor: the hover reports the parts, a double-click opens it with 10, −5 shows 0, Escape restores, 24 records once', async () => {
  const page = await openCanvas(browser())
  const frame = await createFrame(page, { x: 0, y: 0, width: 300, height: 100, layoutMode: 'HORIZONTAL', itemSpacing: 10, paddingTop: 10, paddingRight: 10, paddingBottom: 10, paddingLeft: 10 })
  await inStore(page, `
    const frame = args
    for (let k = 0; k < 2; k++) store.graph.createNode('RECTANGLE', frame, { width: 100, height: 80 })
    store.runLayoutForNode(frame)
    store.select([frame])`, frame)
  await nextFrames(page)
  const hoverAt = async (x: number, y: number) => {
    const at = screen(x, y)
    await page.mouse.move(at.x, at.y)
    await nextFrames(page)
    return inStore<{ kind: string; side: string | null; index: number } | null>(page, 'const h = store.state.autoLayoutHover; return h && { kind: h.kind, side: h.side, index: h.index }')
  }
  for (const [x, y, expected] of [
    [115, 50, { kind: 'spacing-value', side: null, index: 0 }],
    [150, 5, { kind: 'padding-value', side: 'top', index: -1 }],
    [60, 5, { kind: 'padding', side: 'top', index: -1 }],
    [150, 50, { kind: 'children', side: null, index: 1 }],
  ] as const) expect(await hoverAt(x, y)).toEqual(expected)
  await hoverAt(150, 5)
  await page.screenshot({ path: '/tmp/dm-shots/padding-hover.png' })

  const paddingTop = () => inStore<number>(page, 'return store.graph.getNode(args).paddingTop', frame)
  const open = async () => {
    const at = screen(60, 5)
    await page.mouse.dblclick(at.x, at.y)
    const field = page.locator('[data-test-id="padding-editor"]').getByLabel('Top padding')
    await field.waitFor()
    return field
  }
  let field = await open()
  expect(await field.inputValue()).toBe('10')
  expect(await inStore(page, 'return store.state.enteredContainerId')).toBeNull()
  await field.fill('-5')
  expect([await field.inputValue(), await paddingTop()]).toEqual(['0', 0])
  await page.screenshot({ path: '/tmp/dm-shots/padding-editor.png' })
  await field.press('Escape')
  await field.waitFor({ state: 'detached' })
  expect([await paddingTop(), await undoLabels(page)]).toEqual([10, []])

  field = await open()
  await field.fill('24')
  await field.press('Enter')
  await field.waitFor({ state: 'detached' })
  expect([await paddingTop(), await undoLabels(page)]).toEqual([24, ['Update padding']])
  await page.close()
})

type Cancel = 'window blur' | 'pointer cancel' | 'tool change'
const cancels: Record<Cancel, (page: Page) => Promise<unknown>> = {
  'window blur': (page) => page.evaluate(() => window.dispatchEvent(new Event('blur'))),
  'pointer cancel': (page) =>
    page.evaluate(() => document.querySelector('[data-test-id="canvas-element"]')!.dispatchEvent(new PointerEvent('pointercancel', { pointerType: 'mouse', bubbles: true }))),
  'tool change': (page) => inStore(page, "store.setActiveTool('HAND')"),
}

test.each<[string, Cancel]>([
  ['an Alt-drag', 'pointer cancel'],
  ['a drawing', 'tool change'],
  ['a drawing', 'window blur'],
  ['a rotation', 'tool change'],
  ['a move', 'pointer cancel'],
])('%s cut short by a %s leaves the document as it was, no step, no open batch, no preview', async (gesture, cancel) => {
  const page = await openCanvas(browser())
  const id = await createNode(page, 'RECTANGLE', { name: 'Rectangle', x: 0, y: 0, width: 100, height: 100, rotation: gesture === 'a rotation' ? 170 : 0 })
  const snapshot = () => inStore<unknown>(page, 'return store.graph.getChildren(store.state.currentPageId).map((n) => [n.name, n.x, n.y, n.width, n.height, n.rotation])')
  const before = await snapshot()
  if (gesture === 'a drawing') await inStore(page, "store.setActiveTool('ELLIPSE')")
  else await inStore(page, 'store.select([args])', id)
  // The rotation knob of the node turned by 170° lies below it (see the rotation test).
  const from = gesture === 'a drawing' ? screen(200, 200) : gesture === 'a rotation' ? screen(50 + 74 * Math.cos(1.396), 50 + 74 * Math.sin(1.396)) : screen(50, 50)
  if (gesture === 'an Alt-drag') await page.keyboard.down('Alt')
  await page.mouse.move(from.x, from.y)
  await page.mouse.down()
  await page.mouse.move(from.x - 30, from.y + 60, { steps: 5 })
  await nextFrames(page)
  const shown = () => inStore<unknown>(page, 'return store.state.rotationPreview')
  expect([await snapshot(), await shown()]).not.toEqual([before, null])
  await cancels[cancel](page)
  await page.mouse.up()
  if (gesture === 'an Alt-drag') await page.keyboard.up('Alt')
  expect(await snapshot()).toEqual(before)
  expect(await undoLabels(page)).toEqual([])
  expect(await inStore(page, 'return [store.undo.isBatching, store.state.rotationPreview, store.state.snapGuides.length, store.state.dropTargetId]')).toEqual([false, null, 0, null])
  await page.close()
})

test('a double-click on a section title opens the name field over it; Enter renames with one step, Escape keeps the name', async () => {
  const page = await openCanvas(browser())
  const section = await createNode(page, 'SECTION', { name: 'Section', x: 0, y: 0, width: 300, height: 200, fills: [{ type: 'SOLID', color: { r: 1, g: 1, b: 1, a: 1 }, opacity: 1, visible: true }] })
  const open = async () => {
    // A page-level section's title sits just above it.
    const at = screen(14, -18)
    await page.mouse.dblclick(at.x, at.y)
    const field = page.locator('[data-test-id="canvas-label-editor"]').getByLabel('Layer name')
    await field.waitFor()
    return field
  }
  let field = await open()
  expect(await field.inputValue()).toBe('Section')
  await field.fill('Ideas')
  await page.screenshot({ path: '/tmp/dm-shots/label-editor.png' })
  await field.press('Escape')
  await field.waitFor({ state: 'detached' })
  expect([(await nodeOf(page, section)).name, await undoLabels(page)]).toEqual(['Section', []])
  field = await open()
  await field.fill('Ideas')
  await field.press('Enter')
  await field.waitFor({ state: 'detached' })
  expect([(await nodeOf(page, section)).name, await undoLabels(page)]).toEqual(['Ideas', ['Rename layer']])
  await page.close()
})
