import { expect, it, vi } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import { initCanvasKit } from '../../render/canvaskit/init-canvaskit'
import { pngBytes } from '../../render/test-support/make-png'
import { AVIF_20_BY_10 } from './image-test-files'
import { provideImageNotices } from './image-notices'
import { placeFiles } from './place-files'

const ck = await initCanvasKit()
const png = (name: string, width: number, height: number) => new File([pngBytes(width, height, [0, 0, 0, 255]) as BlobPart], name, { type: 'image/png' })
const rectangles = (store: ReturnType<typeof testStore>['store'], parentId: string) =>
  store.graph.getChildren(parentId).map(({ name, x, y, width, height }) => ({ name, x, y, width, height }))

it('places a row centred on the point, top-aligned, 20 apart, as one step selecting the new layers', async () => {
  const { store } = testStore()
  await placeFiles(store, [png('a.png', 100, 50), png('b.png', 100, 80)], 500, 500, ck)
  const page = store.state.currentPageId
  expect(rectangles(store, page)).toEqual([
    { name: 'a', x: 390, y: 460, width: 100, height: 50 },
    { name: 'b', x: 510, y: 460, width: 100, height: 80 },
  ])
  expect([...store.state.selectedIds]).toEqual(store.graph.getNode(page)!.childIds)
  expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Place files'])
  store.undoAction()
  expect(rectangles(store, page)).toEqual([])
})

it('stores the same file once for two rectangles', async () => {
  const { store } = testStore()
  const file = png('same.png', 10, 10)
  await placeFiles(store, [file, file], 0, 0, ck)
  expect(store.graph.getChildren(store.state.currentPageId)).toHaveLength(2)
  expect(store.graph.images.size).toBe(1)
})

it('places inside the one selected frame, centred on the point on the canvas', async () => {
  const { store } = testStore()
  const frame = store.graph.createNode('FRAME', store.state.currentPageId, { x: 300, y: 200, width: 400, height: 400 })
  store.setSelectedIds(new Set([frame.id]))
  await placeFiles(store, [png('in.png', 100, 40)], 500, 300, ck)
  expect(rectangles(store, frame.id)).toEqual([{ name: 'in', x: 150, y: 80, width: 100, height: 40 }])
})

it('leaves out images too large to decode and says so; nothing else happens', async () => {
  const tooLarge = vi.fn()
  provideImageNotices({ imagesTooLarge: tooLarge, imagesUnavailable: () => {} })
  const header = Uint8Array.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 73, 72, 68, 82, 0, 0, 0x75, 0x30, 0, 0, 0x75, 0x30, 8, 6, 0, 0, 0])
  const { store } = testStore()
  await placeFiles(store, [new File([header], 'huge.png', { type: 'image/png' }), new File(['text'], 'notes.txt', { type: 'text/plain' })], 0, 0, ck)
  expect(tooLarge).toHaveBeenCalledWith(['huge.png'])
  expect(store.graph.getChildren(store.state.currentPageId)).toEqual([])
  expect(store.undo.undoStack).toEqual([])
})

it('places an AVIF, which the renderer cannot decode, at the size its header gives', async () => {
  expect(ck.MakeImageFromEncoded(AVIF_20_BY_10)).toBeNull()
  const { store } = testStore()
  await placeFiles(store, [new File([AVIF_20_BY_10 as BlobPart], 'photo.avif', { type: 'image/avif' })], 100, 100, ck)
  expect(rectangles(store, store.state.currentPageId)).toEqual([{ name: 'photo', x: 90, y: 95, width: 20, height: 10 }])
})
