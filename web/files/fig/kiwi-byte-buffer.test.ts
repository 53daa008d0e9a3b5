import { compileSchema, parseSchema } from 'kiwi-schema'
import { expect, test } from 'vitest'
import { compileKiwiSchema } from './kiwi-codec'

const schema = parseSchema('message Message { string text = 1; uint after = 2; }')
const encoder = new TextEncoder()
const bytes = (...parts: (string | number[])[]) =>
  new Uint8Array(parts.flatMap((part) => (typeof part === 'string' ? [...encoder.encode(part)] : part)))
const long = 'x'.repeat(15)

test.each([
  ['ASCII', bytes([1], 'a'.repeat(100_000), [0, 2, 7, 0])],
  ['a byte-order mark past the start', bytes([1], long, '\uFEFFz', [0, 2, 7, 0])],
  ['sequences across the start', bytes([1], long, 'é€😀é€😀', [0, 2, 7, 0])],
  ['an overlong zero that ends it', bytes([1], long, 'abc', [0xc0, 0x80], [2, 7, 0])],
])('a long string reads as kiwi reads it: %s', (_, data) => {
  const ours = compileKiwiSchema(schema).decodeMessage(data)
  expect(ours).toEqual(compileSchema(schema).decodeMessage(data))
  expect(ours.after).toBe(7)
})

test('ill-formed UTF-8 in a long string reads as U+FFFD, and the string still ends where kiwi ends it', () => {
  const data = bytes([1], long, 'abc', [0xc2, 0x00], 'def', [0, 2, 7, 0])
  expect(compileKiwiSchema(schema).decodeMessage(data)).toEqual({ text: `${long}abc\uFFFD\u0000def`, after: 7 })
})
