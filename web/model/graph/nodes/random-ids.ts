// Random identifiers from the platform's cryptographic source.

// getRandomValues fills at most this many bytes per call.
const MAX_DRAW = 65536
const UINT32_RANGE = 2 ** 32

/** `bytes` random bytes as lower-case hexadecimal text. */
export function randomHex(bytes = 16): string {
  if (!Number.isInteger(bytes) || bytes < 0) throw new RangeError('bytes must be a non-negative integer')
  const data = new Uint8Array(bytes)
  for (let offset = 0; offset < bytes; offset += MAX_DRAW) {
    crypto.getRandomValues(data.subarray(offset, Math.min(bytes, offset + MAX_DRAW)))
  }
  let text = ''
  for (const byte of data) text += byte.toString(16).padStart(2, '0')
  return text
}

export function randomInt32(): number {
  return crypto.getRandomValues(new Int32Array(1))[0] ?? 0
}

/**
 * A uniform integer from 0 to length − 1, by rejection sampling of 32-bit draws. Lengths beyond 2³²
 * are refused: no draw could serve them and the sampling would never end.
 */
export function randomIndex(length: number): number {
  if (!Number.isInteger(length) || length <= 0) throw new RangeError('length must be a positive integer')
  if (length > UINT32_RANGE) throw new RangeError(`length must be at most ${UINT32_RANGE}`)
  const limit = UINT32_RANGE - (UINT32_RANGE % length)
  const draw = new Uint32Array(1)
  for (;;) {
    crypto.getRandomValues(draw)
    const value = draw[0] ?? 0
    if (value < limit) return value % length
  }
}
