import { deflateSync } from 'fflate'

/**
 * Raw DEFLATE by the platform's own compressor, several times faster than fflate on the kiwi data
 * of a large document; fflate serves where there is none or it lacks the raw format.
 */
export async function deflateRaw(bytes: Uint8Array): Promise<Uint8Array> {
  let compressor: CompressionStream
  try {
    compressor = new CompressionStream('deflate-raw')
  } catch {
    return deflateSync(bytes)
  }
  const compressed = new Blob([bytes as Uint8Array<ArrayBuffer>]).stream().pipeThrough(compressor)
  return new Uint8Array(await new Response(compressed).arrayBuffer())
}
