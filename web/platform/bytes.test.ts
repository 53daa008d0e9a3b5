import { expect, test } from 'vitest'
import { concatBytes } from './bytes'

test('chunks are joined in order, views over larger buffers by their own bytes only', () => {
  const backing = new Uint8Array([9, 9, 3, 4, 9])
  const joined = concatBytes([new Uint8Array([1, 2]), new Uint8Array(0), backing.subarray(2, 4), new Uint8Array([5])])
  expect([...joined]).toEqual([1, 2, 3, 4, 5])
  expect(joined.buffer.byteLength).toBe(5)
})

test('the result owns its buffer, also for a single chunk, and no chunks give no bytes', () => {
  const only = new Uint8Array([7, 8])
  const joined = concatBytes([only])
  only[0] = 0
  expect([...joined]).toEqual([7, 8])
  expect(concatBytes([])).toEqual(new Uint8Array(0))
})
