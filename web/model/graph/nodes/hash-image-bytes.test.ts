import { expect, test } from 'vitest'
import { hashImageBytes } from './hash-image-bytes'

test.each([
  ['no bytes', [], '811c9dc5811c9dc5811c9dc5811c9dc5050c5d1f'],
  ['abc', [0x61, 0x62, 0x63], 'e40c292ce70c2de5e60c2c52811c9dc5060c5eb2'],
  // Byte 5 wraps around to the first lane again.
  ['six bytes', [0, 1, 2, 3, 4, 5], '0c768fee040c5b8c070c6045060c5eb27b6cb14f'],
])('%s', (_name, bytes, key) => {
  expect(hashImageBytes(Uint8Array.from(bytes))).toBe(key)
})

test('equal bytes give equal keys, and the length tells prefixes of zeros apart', () => {
  const a = hashImageBytes(new Uint8Array(1000).fill(7))
  expect(hashImageBytes(new Uint8Array(1000).fill(7))).toBe(a)
  expect(hashImageBytes(new Uint8Array(5))).not.toBe(hashImageBytes(new Uint8Array(10)))
  expect(a).toMatch(/^[0-9a-f]{40}$/)
})
