import { expect, test } from 'vitest'
import { hudLines } from './draw-hud'
import { FrameProfiler, phaseColor } from './frame-profiler'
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

test('GPU time comes from the timer-query extension, skips disjoint results, and reads "n/a" without it', () => {
  let disjoint = false
  const results = new Map<object, number>()
  let made = 0
  const gl = {
    QUERY_RESULT_AVAILABLE: 1,
    QUERY_RESULT: 2,
    getExtension: (name: string) => (name === 'EXT_disjoint_timer_query_webgl2' ? { TIME_ELAPSED_EXT: 10, GPU_DISJOINT_EXT: 11 } : null),
    createQuery: () => {
      const query = { n: made++ }
      results.set(query, 2_000_000 * made)
      return query
    },
    beginQuery: () => {},
    endQuery: () => {},
    deleteQuery: (query: object) => results.delete(query),
    getQueryParameter: (query: object, name: number) => (name === 1 ? true : results.get(query)),
    getParameter: () => disjoint,
  } as unknown as WebGL2RenderingContext
  const profiler = new FrameProfiler(gl)
  profiler.setVisible(true)
  for (let k = 0; k < 2; k++) {
    profiler.beginFrame()
    profiler.endFrame()
  }
  disjoint = true
  profiler.beginFrame()
  profiler.endFrame()
  disjoint = false
  profiler.beginFrame()
  expect(profiler.gpuTimes.history()).toEqual([2, 6])
  expect(hudLines(profiler).pairs[2]![0]).toBe('GPU: 4.00ms')
  expect(hudLines(new FrameProfiler(null)).pairs[2]![0]).toBe('GPU: n/a')
})

test('the picture line reads the recording time on a miss and the replay time on a hit', () => {
  const profiler = new FrameProfiler(null)
  profiler.phases.set('render:recordPicture', 4)
  profiler.phases.set('render:drawPicture', 0.5)
  profiler.phases.set('render:flush', 1)
  profiler.setScenePictureMode('record', 'missing')
  expect(hudLines(profiler).pairs[3]).toEqual(['record: 4.00ms', 'flush: 1.00ms'])
  profiler.setScenePictureMode('picture', null)
  expect(hudLines(profiler).pairs[3]![0]).toBe('picture: 0.50ms')
  expect(phaseColor('render:recordPicture')).toBe('tertiary')
  expect(phaseColor('layout:measure')).toBe('secondary-dark')
})

test('a capture counts the frame’s draw calls even when hidden, and exports its node tree to speedscope', () => {
  const gl = { drawArrays: () => {} } as unknown as WebGL2RenderingContext
  const original = (gl as unknown as { drawArrays: unknown }).drawArrays
  const profiler = new FrameProfiler(gl)
  profiler.beginCapture()
  profiler.beginFrame()
  profiler.beginNode('1:2', 'Card', 'FRAME')
  gl.drawArrays(0, 0, 3)
  profiler.beginNode('1:3', 'Label', 'TEXT')
  gl.drawArrays(0, 0, 3)
  profiler.endNode()
  profiler.endNode()
  profiler.endFrame()
  const capture = profiler.endCapture()!
  expect((gl as unknown as { drawArrays: unknown }).drawArrays).toBe(original)
  expect(capture.drawCalls).toBe(2)
  expect(capture.rootProfiles.map((p) => [p.name, p.drawCalls, p.children.map((c) => [c.name, c.depth, c.drawCalls])])).toEqual([['Card', 2, [['Label', 1, 1]]]])
  const file = JSON.parse(profiler.exportSpeedscope()!)
  expect(file.shared.frames).toEqual([{ name: 'Card (1:2)' }, { name: 'Label (1:3)' }])
  expect(file.profiles[0]).toMatchObject({ type: 'evented', name: 'Frame Render', unit: 'milliseconds', startValue: 0 })
  expect(file.profiles[0].events.map((e: { type: string; frame: number }) => `${e.type}${e.frame}`)).toEqual(['O0', 'O1', 'C1', 'C0'])
  expect(profiler.exportSpeedscope()).toContain('\n  "shared"')
})
