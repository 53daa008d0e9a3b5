import { describe, expect, test } from 'vitest'
import { TileJobScheduler, type TileJob } from './tile-job-scheduler'

function job(x: number, fields: Partial<TileJob> = {}): TileJob {
  return { key: { pageId: 'p', level: 1, x, y: 0 }, navigationGeneration: 0, contentGeneration: 0, priority: 'visible', fallbackAvailable: true, estimatedCost: 0, ...fields }
}

/** A scheduler on a clock that each executed job advances by its cost. */
function clocked(): { scheduler: TileJobScheduler; advance: (ms: number) => void } {
  let now = 0
  return { scheduler: new TileJobScheduler(() => now), advance: (ms) => (now += ms) }
}

describe('TileJobScheduler', () => {
  test('runs at most 32 jobs a frame while time remains', () => {
    const { scheduler } = clocked()
    scheduler.enqueue(Array.from({ length: 40 }, (_, x) => job(x)))
    const metrics = scheduler.runFrame(() => {})
    expect(metrics.interruptibleCompleted).toBe(32)
    expect(metrics.remaining).toBe(8)
  })

  test('stops once 5 ms have passed, after at least one job', () => {
    const { scheduler, advance } = clocked()
    scheduler.enqueue(Array.from({ length: 10 }, (_, x) => job(x, { fallbackAvailable: false, priority: 'mandatory' })))
    const metrics = scheduler.runFrame(() => advance(2))
    expect(metrics.mandatoryCompleted).toBe(3)
    expect(metrics.remaining).toBe(7)
    expect(metrics.deadlineOverrunMs).toBe(1)
  })

  test('a job too costly for the rest of the budget waits for the next frame when it has a fallback', () => {
    const { scheduler, advance } = clocked()
    scheduler.enqueue([job(0, { estimatedCost: 1 }), job(1, { estimatedCost: 10 })])
    const first = scheduler.runFrame(() => advance(1))
    expect(first).toMatchObject({ interruptibleCompleted: 1, skippedWithFallback: 1, remaining: 1 })
    const second = scheduler.runFrame(() => advance(10))
    expect(second).toMatchObject({ interruptibleCompleted: 1, overBudgetJobs: 1, remaining: 0 })
  })

  test('orders by priority, drops duplicates and jobs of other generations', () => {
    const { scheduler } = clocked()
    scheduler.enqueue([job(0, { priority: 'overscan' }), job(1), job(1), job(2, { priority: 'mandatory' }), job(3, { contentGeneration: 7 })])
    const order: number[] = []
    scheduler.runFrame((j) => order.push(j.key.x))
    expect(order).toEqual([2, 1, 0])
    scheduler.enqueue([job(4), job(5)])
    expect(scheduler.setGeneration(1, 0)).toBe(2)
    expect(scheduler.pending()).toBe(0)
  })
})
