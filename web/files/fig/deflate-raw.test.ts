import { inflateSync } from 'fflate'
import { afterEach, expect, test, vi } from 'vitest'
import { deflateRaw } from './deflate-raw'

const data = Uint8Array.from({ length: 100_000 }, (_, i) => (i * 31) ^ (i >> 7))

afterEach(() => vi.unstubAllGlobals())

class RawlessCompressionStream {
  constructor(format: string) {
    if (format === 'deflate-raw') throw new TypeError(`Unsupported compression format: '${format}'`)
  }
}

test.each<[string, unknown]>([
  ['the platform compressor', undefined],
  ['fflate where there is no compressor', null],
  ['fflate where the compressor lacks raw DEFLATE', RawlessCompressionStream],
])('%s writes raw DEFLATE that inflates back', async (_, stand) => {
  if (stand !== undefined) vi.stubGlobal('CompressionStream', stand ?? undefined)
  const deflated = await deflateRaw(data)
  expect(deflated.length).toBeLessThan(data.length)
  expect(inflateSync(deflated)).toEqual(data)
})
