import { expect, test } from 'vitest'
import { clampExportScale } from './export-scale'
import { pickOwnFields } from './pick-own-fields'
import { isWordBoundaryChar } from './word-boundary'

test.each([
  [0, 0.01],
  [5000, 1024],
  [2, 2],
  [-Infinity, 0.01],
  [NaN, 0.01],
])('clampExportScale(%s) is %s', (scale, expected) => {
  expect(clampExportScale(scale)).toBe(expected)
})

test('pickOwnFields leaves out keys the record lacks and never reads inherited ones', () => {
  const record = Object.assign(Object.create({ inherited: 1 }) as object, { y: 2, z: undefined })
  const picked = pickOwnFields(record, ['x', 'y', 'z', 'inherited'])
  expect(Object.keys(picked)).toEqual(['y', 'z'])
  expect(picked).toEqual({ y: 2, z: undefined })
})

test.each([...' \t\n.,;:!?()[]{}"\'`<>/\\|@#$%^&*~+=-_'])('%j is a word boundary', (character) => {
  expect(isWordBoundaryChar(character)).toBe(true)
})

test.each(['a', 'Z', '0', 'é', 'ß', '字'])('%j is part of a word', (character) => {
  expect(isWordBoundaryChar(character)).toBe(false)
})
