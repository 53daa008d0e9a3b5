import { expect, test } from 'vitest'
import { applyTextCase, resolveTextDirection } from './text-operations'

test.each([
  ['AUTO', '123 שלום', 'RTL'],
  ['AUTO', '123', 'LTR'],
  ['AUTO', '12 abc مرحبا', 'LTR'],
  ['RTL', 'abc', 'RTL'],
])('resolveTextDirection(%s, %s) → %s', (direction, text, expected) => {
  expect(resolveTextDirection(direction, text)).toBe(expected)
})

test.each([
  ['hello wORLD', 'TITLE', 'Hello World'],
  ["it's 3d-ready", 'TITLE', "It'S 3d-Ready"],
  ['straße', 'UPPER', 'STRASSE'],
  ['ÀB', 'LOWER', 'àb'],
  ['Mixed', 'ORIGINAL', 'Mixed'],
])('applyTextCase(%s, %s) → %s', (text, textCase, expected) => {
  expect(applyTextCase(text, textCase)).toBe(expected)
})
