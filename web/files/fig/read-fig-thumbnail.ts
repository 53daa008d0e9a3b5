import { inflateSync } from 'fflate'

/** Random access to a file's bytes: [start, end), fewer when the source ends early. */
export interface ByteRangeSource {
  size: number
  read(start: number, end: number): Promise<Uint8Array>
}

export interface ThumbnailLimits {
  maxTailBytes?: number
  maxCompressedBytes?: number
  maxOutputBytes?: number
}

const END_OF_DIRECTORY = 0x06054b50
const DIRECTORY_ENTRY = 0x02014b50
const LOCAL_HEADER = 0x04034b50
const MAX_TAIL = 22 + 65_535
const PNG_SIGNATURE = [137, 80, 78, 71, 13, 10, 26, 10]

function limit(value: number | undefined, fallback: number): number {
  return typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : fallback
}

const view = (bytes: Uint8Array) => new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength)

function isUsablePng(bytes: Uint8Array): boolean {
  if (bytes.length < 24 || !PNG_SIGNATURE.every((byte, i) => bytes[i] === byte)) return false
  const data = view(bytes)
  return data.getUint32(16) > 1 && data.getUint32(20) > 1
}

/**
 * Reads `thumbnail.png` from a .fig archive with ranged reads: the end record, the central directory
 * and the entry itself, never the whole file. Null for anything malformed, oversized or unsupported.
 */
export async function readFigThumbnail(source: ByteRangeSource, limits: ThumbnailLimits = {}): Promise<Uint8Array | null> {
  const maxTail = limit(limits.maxTailBytes, 4 * 1024 * 1024)
  const maxCompressed = limit(limits.maxCompressedBytes, 8 * 1024 * 1024)
  const maxOutput = limit(limits.maxOutputBytes, 16 * 1024 * 1024)
  const size = source.size
  if (!Number.isSafeInteger(size) || size < 22) return null

  const tailStart = size - Math.min(size, MAX_TAIL)
  const tail = await source.read(tailStart, size)
  const tailView = view(tail)
  let end = -1
  for (let i = tail.length - 22; i >= 0; i--) {
    if (tailView.getUint32(i, true) === END_OF_DIRECTORY) {
      end = i
      break
    }
  }
  if (end < 0) return null
  const directorySize = tailView.getUint32(end + 12, true)
  const directoryOffset = tailView.getUint32(end + 16, true)
  if (directorySize > maxTail || directoryOffset + directorySize > size) return null
  const directory =
    directoryOffset >= tailStart
      ? tail.subarray(directoryOffset - tailStart, directoryOffset - tailStart + directorySize)
      : await source.read(directoryOffset, directoryOffset + directorySize)
  if (directory.length < directorySize) return null

  const dir = view(directory)
  let entry: { method: number; compressed: number; uncompressed: number; offset: number } | null = null
  for (let at = 0; at + 46 <= directory.length; ) {
    if (dir.getUint32(at, true) !== DIRECTORY_ENTRY) return null
    const nameLength = dir.getUint16(at + 28, true)
    const length = 46 + nameLength + dir.getUint16(at + 30, true) + dir.getUint16(at + 32, true)
    if (at + length > directory.length) return null
    const name = new TextDecoder().decode(directory.subarray(at + 46, at + 46 + nameLength))
    if (name === 'thumbnail.png') {
      entry = {
        method: dir.getUint16(at + 10, true),
        compressed: dir.getUint32(at + 20, true),
        uncompressed: dir.getUint32(at + 24, true),
        offset: dir.getUint32(at + 42, true),
      }
      break
    }
    at += length
  }
  if (!entry || entry.compressed > maxCompressed || entry.uncompressed > maxOutput) return null

  const header = await source.read(entry.offset, entry.offset + 30)
  if (header.length !== 30 || view(header).getUint32(0, true) !== LOCAL_HEADER) return null
  const dataStart = entry.offset + 30 + view(header).getUint16(26, true) + view(header).getUint16(28, true)
  const dataEnd = dataStart + entry.compressed
  if (dataEnd > size) return null
  const data = await source.read(dataStart, dataEnd)
  let png: Uint8Array
  if (entry.method === 0) {
    if (data.length !== entry.uncompressed) return null
    png = data
  } else if (entry.method === 8) {
    try {
      png = inflateSync(data, { out: new Uint8Array(maxOutput + 1) })
    } catch {
      return null
    }
    if (png.length !== entry.uncompressed) return null
  } else return null
  return isUsablePng(png) ? png : null
}
