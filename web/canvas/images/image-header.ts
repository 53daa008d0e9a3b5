// The pixel size of an encoded image read from its header alone, before (and without) any decoding, so that
// huge images are refused cheaply and formats the renderer cannot decode are still measured.

export type ImageFormat = 'png' | 'jpeg' | 'webp' | 'gif' | 'avif'

export interface ImageHeader {
  format: ImageFormat
  width: number
  height: number
}

const ascii = (bytes: Uint8Array, at: number, length: number) => String.fromCharCode(...bytes.subarray(at, at + length))
const u16be = (b: Uint8Array, at: number) => ((b[at] ?? 0) << 8) | (b[at + 1] ?? 0)
const u16le = (b: Uint8Array, at: number) => (b[at] ?? 0) | ((b[at + 1] ?? 0) << 8)
const u24le = (b: Uint8Array, at: number) => u16le(b, at) | ((b[at + 2] ?? 0) << 16)
const u32be = (b: Uint8Array, at: number) => ((b[at] ?? 0) * 0x1000000 + (((b[at + 1] ?? 0) << 16) | ((b[at + 2] ?? 0) << 8) | (b[at + 3] ?? 0))) >>> 0

const PNG_SIGNATURE = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]

function png(b: Uint8Array): ImageHeader | null {
  if (b.length < 24 || PNG_SIGNATURE.some((byte, i) => b[i] !== byte) || ascii(b, 12, 4) !== 'IHDR') return null
  return { format: 'png', width: u32be(b, 16), height: u32be(b, 20) }
}

function gif(b: Uint8Array): ImageHeader | null {
  if (b.length < 10 || (ascii(b, 0, 6) !== 'GIF87a' && ascii(b, 0, 6) !== 'GIF89a')) return null
  return { format: 'gif', width: u16le(b, 6), height: u16le(b, 8) }
}

// Start-of-frame markers carry the size; C4 (Huffman tables), C8 (reserved) and CC (arithmetic tables) do not.
const isStartOfFrame = (marker: number) => marker >= 0xc0 && marker <= 0xcf && marker !== 0xc4 && marker !== 0xc8 && marker !== 0xcc

function jpeg(b: Uint8Array): ImageHeader | null {
  if (b.length < 4 || b[0] !== 0xff || b[1] !== 0xd8) return null
  let at = 2
  while (at + 9 < b.length) {
    if (b[at] !== 0xff) return null
    const marker = b[at + 1] as number
    // Fill bytes, and markers without a length.
    if (marker === 0xff) {
      at++
      continue
    }
    if (marker === 0xd8 || marker === 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
      at += 2
      continue
    }
    if (marker === 0xd9 || marker === 0xda) return null
    if (isStartOfFrame(marker)) return { format: 'jpeg', width: u16be(b, at + 7), height: u16be(b, at + 5) }
    const length = u16be(b, at + 2)
    if (length < 2) return null
    at += 2 + length
  }
  return null
}

function webp(b: Uint8Array): ImageHeader | null {
  if (b.length < 30 || ascii(b, 0, 4) !== 'RIFF' || ascii(b, 8, 4) !== 'WEBP') return null
  const chunk = ascii(b, 12, 4)
  if (chunk === 'VP8 ') {
    // A key frame: its start code, then 14-bit width and height.
    if (b[23] !== 0x9d || b[24] !== 0x01 || b[25] !== 0x2a) return null
    return { format: 'webp', width: u16le(b, 26) & 0x3fff, height: u16le(b, 28) & 0x3fff }
  }
  if (chunk === 'VP8L') {
    if (b[20] !== 0x2f) return null
    const bits = ((b[21] ?? 0) | ((b[22] ?? 0) << 8) | ((b[23] ?? 0) << 16) | ((b[24] ?? 0) << 24)) >>> 0
    return { format: 'webp', width: (bits & 0x3fff) + 1, height: ((bits >>> 14) & 0x3fff) + 1 }
  }
  if (chunk === 'VP8X') return { format: 'webp', width: u24le(b, 24) + 1, height: u24le(b, 27) + 1 }
  return null
}

interface Box {
  type: string
  start: number
  /** Where the box's content begins. */
  body: number
  end: number
}

function* boxes(b: Uint8Array, from: number, to: number): Generator<Box> {
  let at = from
  while (at + 8 <= to) {
    let size = u32be(b, at)
    let body = at + 8
    if (size === 1) {
      if (at + 16 > to) return
      size = u32be(b, at + 8) * 2 ** 32 + u32be(b, at + 12)
      body = at + 16
    } else if (size === 0) {
      size = to - at
    }
    if (size < body - at || at + size > to) return
    yield { type: ascii(b, at + 4, 4), start: at, body, end: at + size }
    at += size
  }
}

const child = (b: Uint8Array, parent: Box | undefined, type: string, skip = 0) =>
  parent ? [...boxes(b, parent.body + skip, parent.end)].find((box) => box.type === type) : undefined

/** AVIF (an ISO media file): the first image spatial extent among the item properties. */
function avif(b: Uint8Array): ImageHeader | null {
  const top = [...boxes(b, 0, b.length)]
  const ftyp = top.find((box) => box.type === 'ftyp')
  if (!ftyp || top[0] !== ftyp) return null
  const brands = [ascii(b, ftyp.body, 4), ...Array.from({ length: Math.max(0, (ftyp.end - ftyp.body - 8) / 4) }, (_, i) => ascii(b, ftyp.body + 8 + i * 4, 4))]
  if (!brands.includes('avif') && !brands.includes('avis')) return null
  // meta is a full box: four bytes of version and flags precede its children.
  const meta = top.find((box) => box.type === 'meta')
  const ispe = child(b, child(b, child(b, meta, 'iprp', 4), 'ipco'), 'ispe')
  if (!ispe || ispe.end - ispe.body < 12) return null
  return { format: 'avif', width: u32be(b, ispe.body + 4), height: u32be(b, ispe.body + 8) }
}

const READERS = [png, jpeg, gif, webp, avif]

/** The format and pixel size the header declares; null when the bytes are none of the five formats or cut short. */
export function readImageHeader(bytes: Uint8Array): ImageHeader | null {
  for (const read of READERS) {
    const header = read(bytes)
    if (header) return header.width > 0 && header.height > 0 ? header : null
  }
  return null
}
