import { describe, expect, it, vi } from 'vitest'
import { useManualFrames } from './frame-test-support'
import { testStore } from './store/store-test-support'

const { runFrame, pending } = useManualFrames()

describe('activity marks', () => {
  function storeWithMarks() {
    const { store } = testStore()
    let remaining = 3
    const marks = {
      flashNode: vi.fn(),
      aiMarkActive: vi.fn(),
      aiMarkDone: vi.fn(),
      aiFlashDone: vi.fn(),
      aiClearActive: vi.fn(),
      aiClearAll: vi.fn(),
      hasActiveFlashes: () => remaining-- > 0,
    }
    return { store, marks }
  }

  it('does nothing without a renderer', () => {
    const { store } = storeWithMarks()
    store.flashNodes(['a'])
    expect(pending()).toBe(0)
  })

  it('two flashes run one loop, which repaints each frame until the marks are over', () => {
    const { store, marks } = storeWithMarks()
    store.setCanvasKit({}, { ...fakeRenderer(), marks })
    const start = store.state.renderVersion
    store.flashNodes(['a'])
    store.flashNodes(['b', 'c'])
    expect(marks.flashNode.mock.calls.map((call) => call[0])).toEqual(['a', 'b', 'c'])
    expect(pending()).toBe(1)
    runFrame()
    runFrame()
    runFrame()
    expect(pending()).toBe(0)
    expect(store.state.renderVersion - start).toBe(3)
  })
})

function fakeRenderer() {
  return { invalidateAllPictures() {}, invalidateNodePicture() {}, nodePreviewed() {}, invalidateVectorPath() {}, tiledScene: { invalidateStructure() {}, invalidateNode() {} } }
}
