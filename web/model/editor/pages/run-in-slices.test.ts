import { expect, test } from 'vitest'
import { FRESH_SLICE, runSteps, runStepsInSlices, unseenSteps, type Step } from './run-in-slices'
import { SceneGraph } from '../../graph/tree/scene-graph'

function* counted(log: string[]): Generator<void, string, void> {
  for (const name of ['a', 'b', 'c']) {
    log.push(name)
    yield
  }
  return 'done'
}

test('steps that end with a value give it, at once or in slices that each let the page run', async () => {
  expect(runSteps(counted([]))).toBe('done')
  const log: string[] = []
  const result = await runStepsInSlices(counted(log), { sliceMs: 0, yieldToPage: async () => void log.push('page') })
  expect(result).toBe('done')
  expect(log).toEqual(['a', 'page', 'b', 'page', 'c', 'page'])
})

test('a step before a long one gives the page its turn however little of the slice has run', async () => {
  function* steps(log: string[]): Generator<Step, void, void> {
    log.push('a')
    yield
    log.push('b')
    yield FRESH_SLICE
    log.push('long')
    yield
    log.push('c')
  }
  const log: string[] = []
  await runStepsInSlices(steps(log), { sliceMs: 60_000, yieldToPage: async () => void log.push('page') })
  expect(log).toEqual(['a', 'b', 'page', 'long', 'c'])
  // Wrapped steps pass the request on.
  const graph = new SceneGraph()
  const wrapped: string[] = []
  await runStepsInSlices(unseenSteps(graph, steps(wrapped)), { sliceMs: 60_000, yieldToPage: async () => void wrapped.push('page') })
  expect(wrapped).toEqual(log)
})
