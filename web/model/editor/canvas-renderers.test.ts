import { describe, expect, it } from 'vitest'
import { CanvasRendererSet, type EditorCanvasRenderer } from './canvas-renderers'

const renderer = (drawsOverlays: boolean) => ({ drawsOverlays }) as EditorCanvasRenderer

describe('the current canvas renderer', () => {
  const scene = renderer(false)
  const overlays = renderer(true)
  const again = renderer(false)
  it.each([
    ['scene, then overlays', [scene, overlays], overlays],
    ['overlays, then scene', [overlays, scene], overlays],
    // A scene canvas that made its renderer again (a lost context) does not take the marks.
    ['scene made again after overlays', [scene, overlays, again], overlays],
    ['scene alone', [scene], scene],
  ])('%s', (_name, attached, current) => {
    const set = new CanvasRendererSet()
    for (const one of attached) set.attach(one)
    expect(set.current).toBe(current)
  })

  it('passes to one drawing overlays when the current one leaves', () => {
    const set = new CanvasRendererSet()
    const second = renderer(true)
    for (const one of [scene, overlays, second]) set.attach(one)
    expect(set.current).toBe(second)
    set.remove(second)
    expect(set.current).toBe(overlays)
    set.remove(overlays)
    expect(set.current).toBe(scene)
  })
})
