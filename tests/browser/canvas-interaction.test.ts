// Drawing, moving, resizing and ruler guides through the canvas's pointer routing, with the real mouse.
import { expect, test } from 'vitest'
import { useChromium } from './app-page'
import { createFrame, createNode, dragOnCanvas, inStore, nodeOf, onElement, openCanvas, screen, undoLabels } from './canvas-interaction-helpers'

const browser = useChromium()

test('the Rectangle tool and a click make a selected 100 × 100 rectangle there, back to Select, one "Create shape" that undo removes', async () => {
  const page = await openCanvas(browser())
  await inStore(page, "store.setActiveTool('RECTANGLE')")
  const at = screen(40, 30)
  await page.mouse.click(at.x, at.y)
  const made = await inStore<{ id: string; tool: string; selected: string[] }>(page, 'return { id: store.graph.getChildren(store.state.currentPageId).at(-1)?.id, tool: store.state.activeTool, selected: [...store.state.selectedIds] }')
  expect(await nodeOf(page, made.id)).toMatchObject({ x: 40, y: 30, width: 100, height: 100 })
  expect([made.tool, made.selected]).toEqual(['SELECT', [made.id]])
  expect(await undoLabels(page)).toEqual(['Create shape'])
  await page.screenshot({ path: '/tmp/dm-shots/rectangle-click.png' })
  await inStore(page, 'store.undoAction()')
  expect(await nodeOf(page, made.id)).toBeFalsy()
  await page.close()
})

test('dragging a rectangle from (10, 10) to (50, 60) records one "Move"; undo and redo move it back and forth', async () => {
  const page = await openCanvas(browser())
  const id = await createNode(page, 'RECTANGLE', { x: 0, y: 0, width: 100, height: 100 })
  await dragOnCanvas(page, [10, 10], [50, 60])
  expect(await nodeOf(page, id)).toMatchObject({ x: 40, y: 50 })
  expect(await undoLabels(page)).toEqual(['Move'])
  await inStore(page, 'store.undoAction()')
  expect(await nodeOf(page, id)).toMatchObject({ x: 0, y: 0 })
  await inStore(page, 'store.redoAction()')
  expect(await nodeOf(page, id)).toMatchObject({ x: 40, y: 50 })
  await page.close()
})

test('a section drawn around two shapes adopts them, and one undo restores everything', async () => {
  const page = await openCanvas(browser())
  const ids = [await createNode(page, 'RECTANGLE', { x: 20, y: 20, width: 40, height: 40 }), await createNode(page, 'ELLIPSE', { x: 100, y: 30, width: 40, height: 40 })]
  await inStore(page, "store.setActiveTool('SECTION')")
  await dragOnCanvas(page, [0, 0], [200, 120])
  const section = await inStore<{ id: string; type: string; children: string[] }>(page, 'const s = store.graph.getNode([...store.state.selectedIds][0]); return { id: s.id, type: s.type, children: [...s.childIds] }')
  expect([section.type, section.children]).toEqual(['SECTION', ids])
  expect(await undoLabels(page)).toEqual(['Create shape'])
  await inStore(page, 'store.undoAction()')
  const pageId = await inStore<string>(page, 'return store.state.currentPageId')
  expect([await nodeOf(page, section.id), (await nodeOf(page, ids[0]!)).parentId, (await nodeOf(page, ids[1]!)).parentId]).toEqual([undefined, pageId, pageId])
  await page.close()
})

test.each<[string, [number, number], [number, number], boolean, object]>([
  ['the e handle by 30', [100, 25], [130, 25], false, { x: 0, y: 0, width: 130, height: 50 }],
  ['the w handle by 130 (mirrored past the right edge)', [0, 25], [130, 25], false, { x: 100, width: 30, height: 50 }],
  ['the se corner by (40, 5) with Shift', [100, 50], [140, 55], true, { x: 0, y: 0, width: 140, height: 70 }],
  ['the n handle by −20 with Shift', [50, 0], [50, -20], true, { x: -20, y: -20, width: 140, height: 70 }],
])('resizing a 100 × 50 rectangle by %s', async (_name, from, to, shift, expected) => {
  const page = await openCanvas(browser())
  const id = await createNode(page, 'RECTANGLE', { x: 0, y: 0, width: 100, height: 50 })
  await inStore(page, 'store.select([args])', id)
  if (shift) await page.keyboard.down('Shift')
  await dragOnCanvas(page, from, to)
  if (shift) await page.keyboard.up('Shift')
  expect(await nodeOf(page, id)).toMatchObject(expected)
  expect(await undoLabels(page)).toEqual(['Resize'])
  await page.close()
})

test('the e handle of a rectangle rotated by 90° follows the pointer down the screen', async () => {
  const page = await openCanvas(browser())
  // Rotated 90° clockwise about its origin: its own x axis points down the screen.
  const id = await createNode(page, 'RECTANGLE', { x: 100, y: 0, width: 100, height: 50, rotation: 90 })
  await inStore(page, 'store.select([args])', id)
  // Turned about its centre (150, 25), the e handle at the node's own (100, 25) lies at (150, 75) on the canvas.
  await dragOnCanvas(page, [150, 75], [150, 115])
  expect(await nodeOf(page, id)).toMatchObject({ width: 140, height: 50, rotation: 90 })
  expect(await undoLabels(page)).toEqual(['Resize'])
  await page.close()
})

test('a guide dragged from the left ruler into a frame belongs to it; dropped back on the ruler it goes; Alt-dragged it is copied', async () => {
  const page = await openCanvas(browser())
  const frame = await createFrame(page, { x: 0, y: 0, width: 300, height: 200 })
  const guides = () => inStore<{ axis: string; position: number }[]>(page, 'return store.graph.getNode(args).guides.map((g) => ({ axis: g.axis, position: g.position }))', frame)
  const y = screen(0, 100).y
  await page.mouse.move(onElement(10, 0).x, y)
  await page.mouse.down()
  await page.mouse.move(screen(120, 0).x, y, { steps: 8 })
  await page.mouse.up()
  expect(await guides()).toEqual([{ axis: 'x', position: 120 }])
  await page.screenshot({ path: '/tmp/dm-shots/guide-in-frame.png' })

  await page.keyboard.down('Alt')
  await dragOnCanvas(page, [120, 100], [200, 100])
  await page.keyboard.up('Alt')
  expect(await guides()).toEqual([{ axis: 'x', position: 120 }, { axis: 'x', position: 200 }])

  await page.mouse.move(screen(200, 100).x, y)
  await page.mouse.down()
  await page.mouse.move(onElement(8, 0).x, y, { steps: 8 })
  await page.mouse.up()
  expect(await guides()).toEqual([{ axis: 'x', position: 120 }])
  await page.close()
})
