import { concatBytes } from '../../platform/bytes'
import { decompressFigKiwiData, isZstdFrame } from './decompress'
import { FIG_READ_LIMITS } from './read-limits'

/** Raw DEFLATE by the platform's own decompressor, or null when it has none or refuses the data. */
async function inflateNatively(chunk: Uint8Array): Promise<Uint8Array | null> {
  let decompressor: DecompressionStream
  try {
    decompressor = new DecompressionStream('deflate-raw')
  } catch {
    return null
  }
  const parts: Uint8Array[] = []
  let total = 0
  try {
    const reader = new Blob([chunk as Uint8Array<ArrayBuffer>]).stream().pipeThrough(decompressor).getReader()
    for (let part = await reader.read(); !part.done; part = await reader.read()) {
      total += part.value.length
      if (total > FIG_READ_LIMITS.dataBytes) {
        await reader.cancel()
        return null
      }
      parts.push(part.value)
    }
  } catch {
    return null
  }
  return parts.length === 1 ? parts[0]! : concatBytes(parts)
}

/**
 * The kiwi data of a container's data chunk, inflated off the script where the platform can, which
 * is several times faster on a large document. Whatever it refuses (zstd, damage, passing the size
 * limit) is left to the script's own decompressor, which tells what is wrong.
 */
export async function inflateKiwiData(chunk: Uint8Array): Promise<Uint8Array> {
  return (!isZstdFrame(chunk) && (await inflateNatively(chunk))) || decompressFigKiwiData(chunk)
}
