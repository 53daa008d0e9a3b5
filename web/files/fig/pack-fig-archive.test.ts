import { unzipSync } from 'fflate'
import { describe, expect, it } from 'vitest'
import { FALLBACK_THUMBNAIL_PNG, figMetaJSON, imageEntries } from './fig-file-parts'
import { packFigArchive } from './pack-fig-archive'
import { parseFigArchive } from './parse-fig-archive'
import { deflatedFigSchema, initFigCodec } from './fig-schema'

/** Name and method of every local header, in archive order. */
function localEntries(zip: Uint8Array): [string, number][] {
  const view = new DataView(zip.buffer, zip.byteOffset, zip.byteLength)
  const out: [string, number][] = []
  let at = 0
  while (at + 30 <= zip.length && view.getUint32(at, true) === 0x04034b50) {
    const nameLength = view.getUint16(at + 26, true)
    const name = new TextDecoder().decode(zip.subarray(at + 30, at + 30 + nameLength))
    out.push([name, view.getUint16(at + 8, true)])
    at += 30 + nameLength + view.getUint16(at + 28, true) + view.getUint32(at + 18, true)
  }
  return out
}

describe('the browser archive', () => {
  it('stores every entry but meta.json, in order, and our reader opens it', async () => {
    const codec = await initFigCodec()
    const kiwiData = codec.encodeMessage({
      type: 'NODE_CHANGES', sessionID: 0, ackID: 0,
      nodeChanges: [{ guid: { sessionID: 0, localID: 0 }, type: 'DOCUMENT', phase: 'CREATED' }],
    })
    const key = 'ab'.repeat(20)
    const zip = await packFigArchive({
      schemaDeflated: deflatedFigSchema(), kiwiData, thumbnailPNG: FALLBACK_THUMBNAIL_PNG,
      metaJSON: figMetaJSON(new Date(0)), images: imageEntries([[key, Uint8Array.of(1, 2)]]),
    })
    expect(localEntries(zip)).toEqual([['canvas.fig', 0], ['thumbnail.png', 0], ['meta.json', 8], [`images/${key}`, 0]])
    expect(new TextDecoder().decode(unzipSync(zip)['meta.json'])).toBe('{"version":1,"app":"Brivel Design","createdAt":"1970-01-01T00:00:00.000Z"}')
    const parsed = parseFigArchive(zip)
    expect(parsed.nodeChanges[0]?.type).toBe('DOCUMENT')
    expect(parsed.figKiwiVersion).toBe(101)
    expect(parsed.images).toEqual([[key, Uint8Array.of(1, 2)]])
  })

  it.each(['../canvas', 'images/x', '', 'a'.repeat(129), 'zz'])('refuses the image key %j, which is no hexadecimal hash', (key) => {
    expect(() => imageEntries([[key, Uint8Array.of(1)]])).toThrow(/not a hexadecimal hash/)
  })
})
