import { expect, it } from 'vitest'
import { limitConcurrency } from './concurrency-limiter'

function deferred() {
  let resolve!: () => void
  let reject!: (error: Error) => void
  const promise = new Promise<void>((res, rej) => {
    resolve = res
    reject = rej
  })
  return { promise, resolve, reject }
}

const settle = () => new Promise((resolve) => setImmediate(resolve))

it('runs four of ten calls, then starts the others in call order as slots free up; a failure frees its slot', async () => {
  const gates = Array.from({ length: 10 }, deferred)
  const started: number[] = []
  let running = 0
  let peak = 0
  const limited = limitConcurrency(async (k: number) => {
    started.push(k)
    running += 1
    peak = Math.max(peak, running)
    try {
      await gates[k]?.promise
      return k * 10
    } finally {
      running -= 1
    }
  }, 4)
  const results = Array.from({ length: 10 }, (_, k) => limited(k).then((value) => value, (error: Error) => error.message))
  await settle()
  expect(started).toEqual([0, 1, 2, 3])
  gates[2]?.reject(new Error('failed'))
  await settle()
  expect(started).toEqual([0, 1, 2, 3, 4])
  gates[0]?.resolve()
  gates[1]?.resolve()
  await settle()
  expect(started).toEqual([0, 1, 2, 3, 4, 5, 6])
  gates.forEach((gate) => gate.resolve())
  expect(await Promise.all(results)).toEqual([0, 10, 'failed', 30, 40, 50, 60, 70, 80, 90])
  expect(peak).toBe(4)
})

it.each([0, -1, NaN])('a limit of %s still runs the calls one at a time', async (limit) => {
  const limited = limitConcurrency(async (k: number) => k + 1, limit)
  expect(await Promise.all([limited(1), limited(2)])).toEqual([2, 3])
})

it('passes the receiver through', async () => {
  const owner = { base: 5, add: limitConcurrency(async function (this: { base: number }, k: number) { return this.base + k }, 2) }
  expect(await owner.add(1)).toBe(6)
})
