import { expect, it } from 'vitest'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { currentSides, dashState, sideChanges } from './stroke-sides'

const node = (independent: boolean, [top, right, bottom, left]: number[], strokes = [{ weight: 3 }]) =>
  ({ independentStrokeWeights: independent, borderTopWeight: top, borderRightWeight: right, borderBottomWeight: bottom, borderLeftWeight: left, strokes }) as unknown as SceneNode

it.each([
  [true, [2, 0, 0, 0], 'TOP'],
  [true, [0, 0, 0, 5], 'LEFT'],
  [true, [2, 2, 2, 1], 'CUSTOM'],
  [true, [2, 2, 2, 2], 'ALL'],
  [false, [2, 0, 0, 0], 'ALL'],
] as const)('independent %s with weights %j shows %s', (independent, weights, expected) => {
  expect(currentSides(node(independent, [...weights]))).toBe(expected)
})

it.each([
  ['TOP', false, [3, 0, 0, 0], 'Stroke top only'],
  ['CUSTOM', false, [3, 3, 3, 3], 'Custom stroke sides'],
  ['CUSTOM', true, [1, 2, 3, 4], 'Custom stroke sides'],
  ['ALL', true, [0, 0, 0, 0], 'Stroke all sides'],
] as const)('choosing %s (independent %s) gives %j', (side, independent, weights, label) => {
  const { changes, label: written } = sideChanges(side, node(independent, [1, 2, 3, 4]))
  const result = { ...node(independent, [1, 2, 3, 4]), ...changes } as unknown as Record<string, number>
  expect(['borderTopWeight', 'borderRightWeight', 'borderBottomWeight', 'borderLeftWeight'].map((key) => result[key])).toEqual(weights)
  expect(written).toBe(label)
})

it.each([
  [[4], { dash: 4, gap: 4, on: true }],
  [[], { dash: 6, gap: 6, on: false }],
  [[3, 7], { dash: 3, gap: 7, on: true }],
])('dash pattern %j reads %j', (pattern, expected) => {
  expect(dashState({ dashPattern: pattern })).toEqual(expected)
})
