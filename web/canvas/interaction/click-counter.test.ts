import { expect, it } from 'vitest'
import { createClickCounter } from './click-counter'

it.each<[string, [number, number, number][], number[]]>([
  ['three quick clicks at one point, then one late', [[0, 10, 10], [200, 10, 10], [400, 10, 10], [1000, 10, 10]], [1, 2, 3, 1]],
  ['a second click 5 pixels away', [[0, 10, 10], [100, 15, 10]], [1, 1]],
  ['a second click 4 pixels away on each axis', [[0, 10, 10], [100, 14, 14]], [1, 2]],
])('%s', (_name, clicks, counts) => {
  let now = 0
  const counter = createClickCounter(() => now)
  expect(clicks.map(([at, x, y]) => ((now = at), counter.recordClick(x, y)))).toEqual(counts)
  expect(counter.getClickCount()).toBe(counts.at(-1))
})
