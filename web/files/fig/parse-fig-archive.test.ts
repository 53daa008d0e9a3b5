import { unzipSync, zipSync } from 'fflate'
import { beforeAll, describe, expect, test } from 'vitest'
import { encodeNodeChangesContainer } from './encode-node-changes'
import { readFigKiwiContainer } from './fig-container'
import { parseFigArchive } from './parse-fig-archive'
import { fixture, fixtureNames, hasFixtures, node } from './test-support'

const PNG = new Uint8Array([137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13])
const IMAGE_KEY = 'a'.repeat(40)
let bare: Uint8Array
let empty: Uint8Array

beforeAll(async () => {
  empty = await encodeNodeChangesContainer([])
  bare = await encodeNodeChangesContainer(
    [
      node(0, 'DOCUMENT', null, ''),
      node(1, 'CANVAS', 0, '!', { name: 'Page 1', pluginData: [
        { pluginID: 'p', key: 'k', value: 'v' },
        { pluginID: 'p', key: 'k', value: 'v' },
        { pluginID: 'p', key: 'k', value: 'w' },
      ] }),
    ],
    [],
    48,
  )
})

function withChunk(container: Uint8Array, chunk: Uint8Array): Uint8Array {
  const out = new Uint8Array(container.length + 4 + chunk.length)
  out.set(container)
  new DataView(out.buffer).setUint32(container.length, chunk.length, true)
  out.set(chunk, container.length + 4)
  return out
}

describe('parseFigArchive on real files', () => {
  test.skipIf(!hasFixtures).each(fixtureNames('fig', '.fig'))('%s', (name) => {
    const bytes = fixture(`fig/${name}`)
    const parsed = parseFigArchive(bytes)
    const canvas = unzipSync(bytes)['canvas.fig'] as Uint8Array
    const container = readFigKiwiContainer(canvas)
    expect(parsed.figKiwiVersion).toBe(container.version)
    expect(parsed.figSchemaDeflated).toEqual(container.chunks[0])
    expect(parsed.nodeChanges.filter((change) => change.type === 'DOCUMENT')).toHaveLength(1)
    expect(parsed.thumbnailPNG?.subarray(0, 4)).toEqual(PNG.subarray(0, 4))
    expect(JSON.parse(parsed.metaJSON ?? 'null')).toBeTypeOf('object')
  })

  test.skipIf(!hasFixtures)('reads versions 20, 87 and 106, with zstd and DEFLATE data', () => {
    const versions = fixtureNames('fig', '.fig').map((name) => parseFigArchive(fixture(`fig/${name}`)).figKiwiVersion)
    expect(new Set(versions)).toEqual(new Set([20, 87, 106]))
  })
})

describe('parseFigArchive on made-up files', () => {
  test('a bare container: no images or metadata, a PNG chunk after the data becomes the thumbnail', () => {
    const parsed = parseFigArchive(withChunk(bare, PNG))
    expect(parsed.figKiwiVersion).toBe(48)
    expect(parsed.images).toEqual([])
    expect(parsed.metaJSON).toBeNull()
    expect(parsed.thumbnailPNG).toEqual(PNG)
    expect(parseFigArchive(bare).thumbnailPNG).toBeNull()
  })

  test('exact duplicate plugin data is dropped, the first keeping its place', () => {
    const page = parseFigArchive(bare).nodeChanges[1]
    expect(page?.pluginData?.map((entry) => entry.value)).toEqual(['v', 'w'])
  })

  test.each([
    ['canvas.fig wins over canvas', { 'canvas.fig': 'bare', canvas: 'junk' }],
    ['canvas is read when canvas.fig is missing', { canvas: 'bare' }],
    ['the largest other entry is the canvas when neither exists', { 'doc.bin': 'bare', 'small.bin': 'junk', 'a.png': 'big' }],
  ])('%s', (_, layout) => {
    const contents: Record<string, Uint8Array> = { bare, junk: new Uint8Array(3), big: new Uint8Array(bare.length + 10) }
    const zip = zipSync(Object.fromEntries(Object.entries(layout).map(([name, what]) => [name, contents[what]!])))
    expect(parseFigArchive(zip).nodeChanges).toHaveLength(2)
  })

  test('images keep their hex keys, in archive order; other names never become keys', () => {
    const zip = zipSync({
      'canvas.fig': bare,
      'images/': new Uint8Array(0),
      [`images/${'B'.repeat(40)}`]: new Uint8Array([2]),
      [`images/${IMAGE_KEY}`]: new Uint8Array([1]),
      'images/../../etc/passwd': new Uint8Array([3]),
      'images/short': new Uint8Array([4]),
      'meta.json': new TextEncoder().encode('{"name":"ünï"}'),
    })
    const parsed = parseFigArchive(zip)
    expect(parsed.images).toEqual([
      ['b'.repeat(40), new Uint8Array([2])],
      [IMAGE_KEY, new Uint8Array([1])],
    ])
    expect(parsed.metaJSON).toBe('{"name":"ünï"}')
  })

  test('an archive without canvas data names its entries', () => {
    const zip = zipSync({ 'thumbnail.png': PNG, 'meta.json': new Uint8Array([123, 125]) })
    expect(() => parseFigArchive(zip)).toThrow('No canvas data found in .fig file. Entries: thumbnail.png, meta.json')
  })

  test('a canvas entry that is not a container', () => {
    expect(() => parseFigArchive(zipSync({ 'canvas.fig': new Uint8Array(40) }))).toThrow('Invalid fig-kiwi container')
  })

  test('a message without node changes', async () => {
    expect(() => parseFigArchive(empty)).toThrow('No nodes found in .fig file')
  })
})

describe('damaged files fail with a clear error', () => {
  test.skipIf(!hasFixtures).each(fixtureNames('fig', '.fig'))('%s cut in half', (name) => {
    const bytes = fixture(`fig/${name}`)
    expect(() => parseFigArchive(bytes.subarray(0, bytes.length >> 1))).toThrow('invalid zip data')
  })

  test.skipIf(!hasFixtures).each(fixtureNames('fig', '.fig'))('%s with a corrupted data chunk', (name) => {
    const canvas = (unzipSync(fixture(`fig/${name}`))['canvas.fig'] as Uint8Array).slice()
    const { chunks } = readFigKiwiContainer(canvas)
    const dataStart = canvas.length - (chunks[1] as Uint8Array).length
    for (let i = dataStart + 20; i < dataStart + 60; i++) canvas[i] = (canvas[i] as number) ^ 0x5a
    expect(() => parseFigArchive(zipSync({ 'canvas.fig': canvas }))).toThrow('Failed to decompress fig-kiwi data chunk')
  })

  test('a bare container cut inside its data chunk', () => {
    const cut = bare.subarray(0, bare.length - 5)
    expect(() => parseFigArchive(cut)).toThrow(/^Corrupted \.fig file: chunk at offset \d+ declares length \d+ but only \d+ bytes remain$/)
  })
})
