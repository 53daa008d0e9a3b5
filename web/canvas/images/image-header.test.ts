import { describe, expect, it } from 'vitest'
import { readImageHeader } from './image-header'
import { AVIF_20_BY_10 } from './image-test-files'

const bytes = (...parts: (number[] | string)[]) => Uint8Array.from(parts.flatMap((part) => (typeof part === 'string' ? [...part].map((c) => c.charCodeAt(0)) : part)))
const be32 = (n: number) => [(n >>> 24) & 255, (n >>> 16) & 255, (n >>> 8) & 255, n & 255]
const be16 = (n: number) => [(n >>> 8) & 255, n & 255]
const le16 = (n: number) => [n & 255, (n >>> 8) & 255]
const le24 = (n: number) => [n & 255, (n >>> 8) & 255, (n >>> 16) & 255]
const box = (type: string, ...body: (number[] | string)[]) => {
  const content = bytes(...body)
  return [...be32(content.length + 8), ...bytes(type), ...content]
}

const png = (w: number, h: number) => bytes([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], be32(13), 'IHDR', be32(w), be32(h), [8, 6, 0, 0, 0])
// An APP0 segment before the frame header, as cameras write them.
const jpeg = (w: number, h: number, frame = 0xc0) => bytes([0xff, 0xd8, 0xff, 0xe0], be16(16), 'JFIF', [0, 1, 1, 0, 0, 1, 0, 1, 0, 0], [0xff, frame], be16(17), [8], be16(h), be16(w), [3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1])
const riff = (chunk: string, body: number[]) => bytes('RIFF', [0, 0, 0, 0], 'WEBP', chunk, [0, 0, 0, 0], body)
const vp8l = (w: number, h: number) => {
  const bits = (w - 1) | ((h - 1) << 14)
  return riff('VP8L', [0x2f, bits & 255, (bits >>> 8) & 255, (bits >>> 16) & 255, (bits >>> 24) & 255, 0, 0, 0, 0, 0])
}
const avif = (w: number, h: number) =>
  bytes(box('ftyp', 'avif', [0, 0, 0, 0], 'mif1', 'avif'), box('meta', [0, 0, 0, 0], box('hdlr', [0, 0, 0, 0, 0, 0, 0, 0], 'pict', [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]), box('iprp', box('ipco', box('ispe', [0, 0, 0, 0], be32(w), be32(h))))))

describe('readImageHeader', () => {
  it.each([
    ['PNG', png(6000, 3000), { format: 'png', width: 6000, height: 3000 }],
    ['baseline JPEG', jpeg(640, 480), { format: 'jpeg', width: 640, height: 480 }],
    ['progressive JPEG', jpeg(33, 4096, 0xc2), { format: 'jpeg', width: 33, height: 4096 }],
    ['GIF', bytes('GIF89a', le16(320), le16(200), [0, 0, 0]), { format: 'gif', width: 320, height: 200 }],
    ['lossy WebP', riff('VP8 ', [0, 0, 0, 0x9d, 0x01, 0x2a, ...le16(800), ...le16(600)]), { format: 'webp', width: 800, height: 600 }],
    ['lossless WebP', vp8l(16383, 2), { format: 'webp', width: 16383, height: 2 }],
    ['extended WebP', riff('VP8X', [0, 0, 0, 0, ...le24(29999), ...le24(1)]), { format: 'webp', width: 30000, height: 2 }],
    ['AVIF', avif(30000, 30000), { format: 'avif', width: 30000, height: 30000 }],
    ['AVIF as an encoder writes it', AVIF_20_BY_10, { format: 'avif', width: 20, height: 10 }],
  ])('%s', (_, data, expected) => {
    expect(readImageHeader(data)).toEqual(expected)
  })

  it.each([
    ['text', bytes('hello, world: not an image at all')],
    ['a PNG cut inside its header', png(10, 10).subarray(0, 20)],
    ['a PNG claiming no pixels', png(0, 10)],
    ['a JPEG with no frame header', bytes([0xff, 0xd8, 0xff, 0xd9])],
    ['an ISO media file that is no AVIF', bytes(box('ftyp', 'isom', [0, 0, 0, 0], 'mp41'))],
    ['nothing', new Uint8Array(0)],
  ])('gives nothing for %s', (_, data) => {
    expect(readImageHeader(data)).toBeNull()
  })
})
