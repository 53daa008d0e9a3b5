import { describe, expect, it } from 'vitest'
import { useManualFrames } from '../model/editor/frame-test-support'
import { testStore } from '../model/editor/store/store-test-support'
import { createRenderInvalidation } from './render-invalidation'

const { runFrame, pending } = useManualFrames()

function boundLayers(suspended = () => false) {
  const { store } = testStore()
  const node = store.graph.createNode('RECTANGLE', store.state.currentPageId)
  const draws: string[] = []
  const layer = (name: 'scene' | 'overlays') => {
    const invalidation = createRenderInvalidation(store, () => {
      draws.push(name)
      invalidation.markRendered()
    }, { layer: name, shouldSuspendRender: suspended })
    return invalidation
  }
  const layers = [layer('scene'), layer('overlays')]
  runFrame()
  draws.length = 0
  return { store, node, draws, layers }
}

describe('frame loop', () => {
  it('coalesces two render requests and a selection into one draw per layer in one frame', () => {
    const { store, node, draws } = boundLayers()
    store.requestRender()
    store.requestRender()
    store.select([node.id])
    expect(pending()).toBe(1)
    runFrame()
    expect(draws.sort()).toEqual(['overlays', 'scene'])
    draws.length = 0
    store.select([])
    runFrame()
    expect(draws).toEqual(['overlays'])
  })

  it('draws nothing for a pan that moves nothing or a frame with nothing changed', () => {
    const { store, draws } = boundLayers()
    store.pan(0, 0)
    runFrame()
    expect(draws).toEqual([])
    store.pan(5, 0)
    runFrame()
    expect(draws.sort()).toEqual(['overlays', 'scene'])
  })

  it('keeps polling while suspended and draws in the first frame after', () => {
    let suspended = false
    const { store, draws } = boundLayers(() => suspended)
    suspended = true
    store.requestRepaint()
    runFrame()
    runFrame()
    expect(draws).toEqual([])
    expect(pending()).toBe(1)
    suspended = false
    runFrame()
    expect(draws.sort()).toEqual(['overlays', 'scene'])
  })

  it('a paused layer schedules and draws nothing more', () => {
    const { store, draws, layers } = boundLayers()
    for (const layer of layers) layer.pause()
    store.requestRender()
    expect(pending()).toBe(0)
    expect(draws).toEqual([])
  })
})
