import { expect, it } from 'vitest'
import { parseExportScale } from './export-scale'

it.each([
  ['2.5x', 2.5],
  ['2,5', 2.5],
  [' 3 x ', 3],
  ['5000', 1024],
  ['0.001', 0.01],
  ['1,000', 1],
  ['1,000.5', 1000.5],
  ['0', null],
  ['', null],
  ['x', null],
  ['1.2.3', null],
])('%j gives %j', (text, scale) => {
  expect(parseExportScale(text)).toBe(scale)
})
