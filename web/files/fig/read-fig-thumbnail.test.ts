import { zipSync } from 'fflate'
import { describe, expect, test } from 'vitest'
import { readFigThumbnail, type ByteRangeSource } from './read-fig-thumbnail'
import { fixture, fixtureNames, hasFixtures } from './test-support'

function source(bytes: Uint8Array, reads: [number, number][] = []): ByteRangeSource {
  return {
    size: bytes.length,
    read: async (start, end) => {
      reads.push([start, end])
      return bytes.slice(start, end)
    },
  }
}

function png(width: number, height: number): Uint8Array {
  const bytes = new Uint8Array(64)
  bytes.set([137, 80, 78, 71, 13, 10, 26, 10])
  new DataView(bytes.buffer).setUint32(16, width)
  new DataView(bytes.buffer).setUint32(20, height)
  return bytes
}

/** Patches a field of the central-directory record of `name` (or of the end record). */
function patch(zip: Uint8Array, at: 'method' | 'directory-size', value: number) {
  const view = new DataView(zip.buffer)
  if (at === 'directory-size') {
    const end = zip.length - 22
    view.setUint32(end + 12, value, true)
    return zip
  }
  for (let i = 0; i < zip.length - 4; i++) {
    if (view.getUint32(i, true) === 0x02014b50) view.setUint16(i + 10, value, true)
  }
  return zip
}

describe('readFigThumbnail', () => {
  test.skipIf(!hasFixtures).each(fixtureNames('fig', '.fig'))('%s: Figma’s own thumbnail', async (name) => {
    const thumbnail = await readFigThumbnail(source(fixture(`fig/${name}`)))
    expect(thumbnail?.subarray(0, 8)).toEqual(new Uint8Array([137, 80, 78, 71, 13, 10, 26, 10]))
  })

  test('only the end of a large archive and the entry itself are read', async () => {
    const zip = zipSync({ 'thumbnail.png': png(64, 32), 'canvas.fig': new Uint8Array(2_000_000).fill(3) }, { level: 0 })
    const reads: [number, number][] = []
    expect(await readFigThumbnail(source(zip, reads))).toEqual(png(64, 32))
    expect(reads.reduce((sum, [start, end]) => sum + end - start, 0)).toBeLessThan(70_000)
  })

  test('a stored and a deflated thumbnail both read', async () => {
    for (const level of [0, 6] as const) {
      const zip = zipSync({ 'canvas.fig': new Uint8Array(100), 'thumbnail.png': png(64, 32) }, { level })
      expect(await readFigThumbnail(source(zip))).toEqual(png(64, 32))
    }
  })

  test.each([
    ['a 21-byte source', () => new Uint8Array(21)],
    ['a 1 × 1 thumbnail', () => zipSync({ 'thumbnail.png': png(1, 1) })],
    ['compression method 12', () => patch(zipSync({ 'thumbnail.png': png(8, 8) }, { level: 0 }), 'method', 12)],
    ['a 5 MiB central directory', () => patch(zipSync({ 'thumbnail.png': png(8, 8) }), 'directory-size', 5 * 1024 * 1024)],
    ['no thumbnail entry', () => zipSync({ 'canvas.fig': new Uint8Array(10) })],
    ['not a ZIP', () => new Uint8Array(500).fill(7)],
  ])('null for %s', async (_, make) => {
    expect(await readFigThumbnail(source(make()))).toBeNull()
  })

  test('a compressed size over the limit is refused before it is read', async () => {
    const zip = zipSync({ 'thumbnail.png': png(8, 8) }, { level: 0 })
    expect(await readFigThumbnail(source(zip), { maxCompressedBytes: 10 })).toBeNull()
  })
})
