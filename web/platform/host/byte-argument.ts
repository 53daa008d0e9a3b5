// Bytes handed to a native command travel as base64 text: as a JSON array of numbers they would
// cost several times their size to write on the page and to parse in the host.

const DIGITS = Uint8Array.from('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/', (digit) => digit.charCodeAt(0))
const PAD = '='.charCodeAt(0)
const ASCII = new TextDecoder('latin1')

/**
 * The bytes as the base64 text (standard alphabet, padded) a native command reads. Written digit by
 * digit into bytes: building a binary string for `btoa` took half a second for a large document's
 * data in the desktop's web view, which every save and recovery snapshot hands over.
 */
export function byteArgument(bytes: Uint8Array): string {
  const out = new Uint8Array(Math.ceil(bytes.length / 3) * 4)
  const whole = bytes.length - (bytes.length % 3)
  let at = 0
  for (let i = 0; i < whole; i += 3) {
    const group = (bytes[i]! << 16) | (bytes[i + 1]! << 8) | bytes[i + 2]!
    out[at++] = DIGITS[group >> 18]!
    out[at++] = DIGITS[(group >> 12) & 63]!
    out[at++] = DIGITS[(group >> 6) & 63]!
    out[at++] = DIGITS[group & 63]!
  }
  const rest = bytes.length - whole
  if (rest > 0) {
    const group = (bytes[whole]! << 16) | (rest === 2 ? bytes[whole + 1]! << 8 : 0)
    out[at++] = DIGITS[group >> 18]!
    out[at++] = DIGITS[(group >> 12) & 63]!
    out[at++] = rest === 2 ? DIGITS[(group >> 6) & 63]! : PAD
    out[at++] = PAD
  }
  return ASCII.decode(out)
}

/** The bytes of an argument given as base64 text or as an array of numbers, as the host reads both. */
export function bytesOfArgument(value: unknown): Uint8Array {
  if (typeof value !== 'string') return Uint8Array.from(value as number[])
  const binary = atob(value)
  const bytes = new Uint8Array(binary.length)
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i)
  return bytes
}
