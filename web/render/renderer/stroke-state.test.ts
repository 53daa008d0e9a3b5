import { describe, expect, test } from 'vitest'
import type { Paint } from 'canvaskit-wasm'
import { initCanvasKit } from '../canvaskit/init-canvaskit'
import { StrokeState } from './stroke-state'

describe('StrokeState', () => {
  test('passes a value to the paint when it differs from the last one set, and only then', async () => {
    const ck = await initCanvasKit()
    const calls: string[] = []
    const paint = {
      setStrokeWidth: (width: number) => calls.push(`width ${width}`),
      setStrokeCap: (cap: unknown) => calls.push(cap === ck.StrokeCap.Round ? 'round cap' : 'butt cap'),
      setStrokeJoin: () => calls.push('join'),
      setStrokeMiter: (miter: number) => calls.push(`miter ${miter}`),
      setColorComponents: (...channels: number[]) => calls.push(`colour ${channels.join(' ')}`),
    } as unknown as Paint
    const state = new StrokeState(paint)
    state.setWidth(1)
    state.setWidth(1)
    state.setCap(ck.StrokeCap.Butt)
    state.setWidth(2)
    state.setCap(ck.StrokeCap.Butt)
    state.setCap(ck.StrokeCap.Round)
    state.setJoin(ck.StrokeJoin.Miter)
    state.setJoin(ck.StrokeJoin.Miter)
    state.setMiter(4)
    state.setMiter(4)
    state.setWidth(1)
    state.setColorComponents(0, 0, 0, 1)
    state.setColorComponents(0, 0, 0, 1)
    state.setColorComponents(0, 0, 0, 0.5)
    expect(calls).toEqual(['width 1', 'butt cap', 'width 2', 'round cap', 'join', 'miter 4', 'width 1', 'colour 0 0 0 1', 'colour 0 0 0 0.5'])
  })
})
