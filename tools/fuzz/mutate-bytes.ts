// Mutations that know nothing of the format: flips, overwrites, insertions, deletions, repeats,
// truncation and splicing with another input.
import type { Random } from './random'

const BYTES = [0x00, 0x01, 0x7f, 0x80, 0xc0, 0xe0, 0xf0, 0xfe, 0xff]
const WORDS = [0, 1, 0xff, 0xffff, 0x10000, 0x7fffffff, 0x80000000, 0xffffffff]
/** Inputs never grow past this, so that growth stays the reader's doing. */
export const MAX_INPUT = 8 * 1024 * 1024

function concat(...parts: Uint8Array[]): Uint8Array {
  const out = new Uint8Array(Math.min(MAX_INPUT, parts.reduce((sum, part) => sum + part.length, 0)))
  let offset = 0
  for (const part of parts) {
    if (offset >= out.length) break
    out.set(part.subarray(0, out.length - offset), offset)
    offset += part.length
  }
  return out
}

export function mutateBytes(bytes: Uint8Array, random: Random, other: Uint8Array = bytes): Uint8Array {
  if (bytes.length === 0) return random.chance(0.5) ? other.slice() : Uint8Array.of(random.int(256))
  const at = random.int(bytes.length)
  const span = Math.max(1, random.size(Math.min(4096, bytes.length - at)))
  const out = bytes.slice()
  switch (random.int(9)) {
    case 0:
      out[at] = (out[at] as number) ^ (1 << random.int(8))
      return out
    case 1:
      out[at] = random.pick(BYTES)
      return out
    case 2: {
      const word = random.pick(WORDS)
      for (let i = 0; i < 4 && at + i < out.length; i++) out[at + i] = (word >>> (8 * i)) & 0xff
      return out
    }
    case 3:
      return concat(bytes.subarray(0, at), Uint8Array.from({ length: span }, () => random.int(256)), bytes.subarray(at))
    case 4:
      return concat(bytes.subarray(0, at), bytes.subarray(at + span))
    case 5: {
      const copies = 1 + random.size(64)
      const repeated = Array.from({ length: copies }, () => bytes.subarray(at, at + span))
      return concat(bytes.subarray(0, at), ...repeated, bytes.subarray(at))
    }
    case 6:
      return bytes.slice(0, at)
    case 7:
      return concat(bytes.subarray(0, at), other.subarray(random.int(other.length + 1)))
    default:
      out.fill(random.pick(BYTES), at, at + span)
      return out
  }
}
