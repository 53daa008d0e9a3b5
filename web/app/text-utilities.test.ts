import { expect, test } from 'vitest'
import { decodeText, initials } from './text-utilities'

test.each([
  ['ada lovelace', 'AL'],
  ['  Grace   Brewster Hopper ', 'GB'],
  ['émile', 'É'],
  ['😀 smile', '😀S'],
  ['', '?'],
  ['   ', '?'],
])('initials of %j are %j', (name, expected) => {
  expect(initials(name)).toBe(expected)
})

test.each([
  ['text', 'text'],
  [new Uint8Array([0xc5, 0xbc, 0xc3, 0xb3, 0xc5, 0x82, 0x77]), 'żółw'],
  [new Uint8Array([0x68, 0x69]).buffer, 'hi'],
])('decodes %j', (value, expected) => {
  expect(decodeText(value)).toBe(expected)
})
