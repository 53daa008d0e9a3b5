import { deflateSync } from 'fflate'
import { describe, expect, test } from 'vitest'
import { decompressFigKiwiData, FigSizeLimitError, inflateRawLimited } from './decompress'
import { fixture, hasFixtures } from './test-support'
import { readFigKiwiContainer } from './fig-container'
import { unzipSync } from 'fflate'

describe('inflateRawLimited', () => {
  test('inflates up to the limit and refuses one byte more', () => {
    const data = deflateSync(new Uint8Array(100_000).fill(7))
    expect(inflateRawLimited(data, 100_000, 'data')).toHaveLength(100_000)
    expect(() => inflateRawLimited(data, 99_999, 'data')).toThrow(FigSizeLimitError)
  })
})

describe('decompressFigKiwiData', () => {
  test('raw DEFLATE without a zlib header', () => {
    const text = new TextEncoder().encode('kiwi data '.repeat(50))
    expect(decompressFigKiwiData(deflateSync(text))).toEqual(text)
  })

  test('a damaged DEFLATE stream fails with its own text', () => {
    expect(() => decompressFigKiwiData(new Uint8Array([0xff, 0xff, 0xff, 0xff, 0x00]))).toThrow(
      'Failed to decompress fig-kiwi data',
    )
  })

  test.skipIf(!hasFixtures)('a zstd frame, whole and cut short', () => {
    const canvas = unzipSync(fixture('fig/corners.fig'))['canvas.fig'] as Uint8Array
    const data = readFigKiwiContainer(canvas).chunks[1] as Uint8Array
    expect(decompressFigKiwiData(data).length).toBeGreaterThan(data.length)
    expect(() => decompressFigKiwiData(data.subarray(0, data.length - 10))).toThrow(
      'Failed to decompress fig-kiwi data',
    )
  })
})
