import { expect, test } from 'vitest'
import { isAtZoomLevel, parseZoomInput, zoomPercentText } from './zoom-input'

test.each([
  ['150', 1.5],
  [' 25 ', 0.25],
  ['150%', 1.5],
  ['0', null],
  ['-5', null],
  ['v', null],
  ['', null],
])('typing %j asks for zoom %s', (text, zoom) => {
  expect(parseZoomInput(text)).toBe(zoom)
})

test('0.998 reads as 100% and carries the 100% check mark; 0.994 does not', () => {
  expect(zoomPercentText(0.998)).toBe('100%')
  expect(isAtZoomLevel(0.998, 1)).toBe(true)
  expect(isAtZoomLevel(0.994, 1)).toBe(false)
})
