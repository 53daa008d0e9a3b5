import { describe, expect, it } from 'vitest'
import { byteArgument, bytesOfArgument } from './byte-argument'

describe('byte arguments', () => {
  it.each([0, 1, 2, 3, 0x8000 - 1, 0x8000, 0x8000 * 3 + 2])('%i bytes travel as the standard padded base64 and come back', (length) => {
    const bytes = Uint8Array.from({ length }, (_, i) => (i * 131 + 7) & 0xff)
    const text = byteArgument(bytes)
    expect(text).toBe(Buffer.from(bytes).toString('base64'))
    expect(bytesOfArgument(text)).toEqual(bytes)
  })

  it('reads the array form too', () => {
    expect(bytesOfArgument([0, 255, 7])).toEqual(Uint8Array.from([0, 255, 7]))
  })
})
