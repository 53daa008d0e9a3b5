import { Inflate } from 'fflate'
import { Decompress as ZstdDecompress } from 'fzstd'
import { concatBytes } from '../../platform/bytes'
import { FIG_READ_LIMITS, tooLargeError } from './read-limits'

/** Raised when decompressed output passes its limit; never turned into a "corrupt data" message. */
export class FigSizeLimitError extends Error {}

function collect(limit: number, what: string) {
  const parts: Uint8Array[] = []
  let total = 0
  return {
    take(chunk: Uint8Array) {
      total += chunk.length
      if (total > limit) throw new FigSizeLimitError(tooLargeError(what, limit).message)
      parts.push(chunk)
    },
    result(): Uint8Array {
      return parts.length === 1 ? (parts[0] as Uint8Array) : concatBytes(parts)
    },
  }
}

/** Raw DEFLATE (no zlib header), stopped as soon as the output passes `limit`. */
export function inflateRawLimited(data: Uint8Array, limit: number, what: string): Uint8Array {
  const sink = collect(limit, what)
  const inflater = new Inflate((chunk) => sink.take(chunk))
  inflater.push(data, true)
  return sink.result()
}

const ZSTD_MAGIC = [0x28, 0xb5, 0x2f, 0xfd]

export function isZstdFrame(data: Uint8Array): boolean {
  return ZSTD_MAGIC.every((byte, i) => data[i] === byte)
}

function zstdLimited(data: Uint8Array, limit: number, what: string): Uint8Array {
  const sink = collect(limit, what)
  let ended = false
  const decoder = new ZstdDecompress((chunk, final) => {
    sink.take(chunk)
    if (final) ended = true
  })
  decoder.push(data, true)
  // A frame cut short produces no final block instead of an error.
  if (!ended) throw new Error('zstd frame ends early')
  return sink.result()
}

/** The kiwi data chunk: a zstd frame when it starts with the zstd magic, else raw DEFLATE. */
export function decompressFigKiwiData(chunk: Uint8Array): Uint8Array {
  try {
    return isZstdFrame(chunk)
      ? zstdLimited(chunk, FIG_READ_LIMITS.dataBytes, 'document data')
      : inflateRawLimited(chunk, FIG_READ_LIMITS.dataBytes, 'document data')
  } catch (error) {
    if (error instanceof FigSizeLimitError) throw error
    throw new Error('Failed to decompress fig-kiwi data', { cause: error })
  }
}
