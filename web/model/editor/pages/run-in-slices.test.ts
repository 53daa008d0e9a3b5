import { expect, test } from 'vitest'
import { runSteps, runStepsInSlices } from './run-in-slices'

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
