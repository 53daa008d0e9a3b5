// The fig-kiwi container: "fig-kiwi", a 32-bit version, then length-prefixed chunks (all little-endian).

const MAGIC = 'fig-kiwi'
const HEADER_BYTES = 12

export interface FigKiwiContainer {
  version: number
  chunks: Uint8Array[]
}

export function hasFigKiwiMagic(bytes: Uint8Array): boolean {
  if (bytes.length < MAGIC.length) return false
  for (let i = 0; i < MAGIC.length; i++) if (bytes[i] !== MAGIC.charCodeAt(i)) return false
  return true
}

function lengthAt(bytes: Uint8Array, offset: number): number {
  return new DataView(bytes.buffer, bytes.byteOffset + offset, 4).getUint32(0, true)
}

/** Lenient split used to recognise a container: a chunk that runs past the end is cut there. */
export function splitFigKiwiContainer(bytes: Uint8Array): Uint8Array[] | null {
  if (!hasFigKiwiMagic(bytes)) return null
  const chunks: Uint8Array[] = []
  let offset = HEADER_BYTES
  while (bytes.length - offset >= 4) {
    const length = lengthAt(bytes, offset)
    const start = offset + 4
    const end = Math.min(bytes.length, start + length)
    chunks.push(bytes.subarray(start, end))
    offset = end
  }
  return chunks.length >= 2 ? chunks : null
}

/** Strict read used to decode a document: a chunk that runs past the end means a damaged file. */
export function readFigKiwiContainer(bytes: Uint8Array): FigKiwiContainer {
  if (!hasFigKiwiMagic(bytes) || bytes.length < HEADER_BYTES) throw new Error('Invalid fig-kiwi container')
  const version = lengthAt(bytes, MAGIC.length)
  const chunks: Uint8Array[] = []
  let offset = HEADER_BYTES
  while (bytes.length - offset >= 4) {
    const length = lengthAt(bytes, offset)
    const remaining = bytes.length - offset - 4
    if (length > remaining) {
      throw new Error(
        `Corrupted .fig file: chunk at offset ${offset} declares length ${length} but only ${remaining} bytes remain`,
      )
    }
    chunks.push(bytes.subarray(offset + 4, offset + 4 + length))
    offset += 4 + length
  }
  if (chunks.length < 2) throw new Error('Invalid fig-kiwi container')
  return { version, chunks }
}
