import { expect, test } from 'vitest'
import { testStore } from './store-test-support'

test('fitting the current page waits a frame, then fits its content to the canvas size', async () => {
  const { store } = testStore()
  store.setViewportSize(1000, 800)
  store.graph.createNode('RECTANGLE', store.state.currentPageId, { width: 100, height: 100 })
  const fitted = store.fitCurrentPageToViewport()
  expect(store.state.panX).toBe(0)
  await fitted
  expect([store.state.zoom, store.state.panX, store.state.panY]).toEqual([1, 450, 350])
})

test('toggling the profiler sets every canvas to the opposite of the current one and repaints', () => {
  const { store } = testStore()
  const canvas = (visible: boolean) => ({
    invalidateAllPictures() {},
    invalidateNodePicture() {},
    nodePreviewed() {},
    invalidateVectorPath() {},
    tiledScene: { invalidateStructure() {}, invalidateNode() {} },
    profiler: { visible, setVisible(next: boolean) { this.visible = next } },
  })
  const [other, current] = [canvas(true), canvas(false)]
  store.setCanvasKit({}, other)
  store.setCanvasKit({}, current)
  const before = store.state.renderVersion
  store.toggleProfiler()
  expect([other.profiler.visible, current.profiler.visible, store.state.renderVersion - before]).toEqual([true, true, 1])
})
