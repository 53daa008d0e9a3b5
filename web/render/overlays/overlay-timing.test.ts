import { describe, expect, it } from 'vitest'
import { ActivityMarkSet } from './activity-marks'
import { aiActiveAlpha, aiDoneAlpha, flashFrame } from './flash-timing'
import { rulerStep } from './ruler-step'

describe('ruler step', () => {
  it.each([
    [3, 50],
    [0.02, 5000],
    [1, 100],
    [0.5, 200],
    [256, 0.5],
  ])('at zoom %s the major step is %s', (zoom, step) => {
    expect(rulerStep(zoom)).toBeCloseTo(step, 9)
  })
})

describe('flash curves', () => {
  it.each([
    [0, 0, 30],
    [50, 0.125, 22.5],
    [100, 0.5, 15],
    [200, 1, 0],
    [600, 1, 0],
    [700, 1 - 1 / 9, 0],
  ])('a flash %s ms old has alpha %s and extra padding %s', (elapsed, alpha, padding) => {
    const frame = flashFrame(elapsed)!
    expect(frame.alpha).toBeCloseTo(alpha, 9)
    expect(frame.extraPadding).toBeCloseTo(padding, 9)
  })

  it('ends flashes and done marks on time, and pulses working marks between 0.3 and 0.8', () => {
    expect(flashFrame(950)).toBeNull()
    expect(aiDoneAlpha(240)).toBeCloseTo(1, 9)
    expect(aiDoneAlpha(520)).toBeCloseTo(0.5, 9)
    expect(aiDoneAlpha(800)).toBeNull()
    expect(aiActiveAlpha(375)).toBeCloseTo(0.8, 9)
    expect(aiActiveAlpha(1125)).toBeCloseTo(0.3, 9)
  })

  it('a done mark flashes only for a node that was working; a direct done flash always does', () => {
    let now = 0
    const marks = new ActivityMarkSet(() => now)
    marks.aiMarkDone(['never'])
    expect(marks.hasActiveFlashes()).toBe(false)
    marks.aiMarkActive(['n'])
    marks.aiMarkDone(['n'])
    expect([...marks.done.keys()]).toEqual(['n'])
    now = 800
    expect(marks.hasActiveFlashes()).toBe(false)
    marks.aiFlashDone(['never'])
    expect(marks.hasActiveFlashes()).toBe(true)
  })
})
