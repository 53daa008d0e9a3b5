import { expect, test } from 'vitest'
import { hudLines } from './draw-hud'
import { FrameProfiler } from './frame-profiler'
import { TimingRing } from './frame-stats'

test('the ring keeps the newest 120 timings, oldest first', () => {
  const ring = new TimingRing()
  for (let k = 0; k < 130; k++) ring.push(k)
  expect(ring.history()[0]).toBe(10)
  expect([ring.count, ring.min, ring.max, ring.average]).toEqual([120, 10, 129, 69.5])
})

test('a shown profiler counts draw calls and puts them back when hidden; phases under 0.01 ms are not listed', () => {
  let drawn = 0
  const gl = { drawArrays: () => void drawn++ } as unknown as WebGL2RenderingContext
  const original = (gl as unknown as { drawArrays: unknown }).drawArrays
  const profiler = new FrameProfiler(gl)
  profiler.setVisible(true)
  profiler.beginFrame()
  gl.drawArrays(0, 0, 3)
  gl.drawArrays(0, 0, 3)
  profiler.endFrame()
  expect([profiler.drawCalls, drawn]).toEqual([2, 2])
  expect(hudLines(profiler).phases).toEqual([])
  profiler.phases.set('render:scene', 1.234)
  expect(hudLines(profiler).phases).toEqual(['scene: 1.23ms'])
  profiler.toggle()
  expect((gl as unknown as { drawArrays: unknown }).drawArrays).toBe(original)
})
