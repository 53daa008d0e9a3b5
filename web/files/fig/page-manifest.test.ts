import { inflateSync } from 'fflate'
import { describe, expect, test } from 'vitest'
import { decodeSchemaChunk } from './kiwi-codec'
import { encodeNodeChangesContainer } from './encode-node-changes'
import { readFigKiwiContainer } from './fig-container'
import { FIG_SCHEMA } from './fig-schema'
import type { NodeChange } from './kiwi-records'
import { parseFigArchive } from './parse-fig-archive'
import { scanFigPageManifest } from './page-manifest'
import { fixture, fixtureNames, hasFixtures, node } from './test-support'

async function scan(changes: NodeChange[]) {
  const { chunks } = readFigKiwiContainer(await encodeNodeChangesContainer(changes))
  return scanFigPageManifest(decodeSchemaChunk(chunks[0]!), inflateSync(chunks[1]!))
}

describe('scanFigPageManifest', () => {
  test('lists live pages of the document by position; other documents, removed pages and shapes are left out', async () => {
    const pages = await scan([
      node(0, 'DOCUMENT', null, ''),
      node(5, 'CANVAS', 0, 'b', { name: 'Second', fillPaints: [{ type: 'SOLID', color: { r: 1, g: 0, b: 0, a: 1 } }] }),
      node(6, 'CANVAS', 0, 'a', { internalOnly: true }),
      node(7, 'CANVAS', 0, 'c', { name: 'Gone', phase: 'REMOVED' }),
      node(8, 'RECTANGLE', 5, 'a', { name: 'Not a page' }),
      node(9, 'DOCUMENT', null, '', { name: 'Other' }),
      node(10, 'CANVAS', 9, '0', { name: 'Elsewhere' }),
      node(11, 'CANVAS', 0, 'b', { name: 'Second tie' }),
    ])
    expect(pages).toEqual([
      { sourceId: '1:6', name: 'Page', position: 'a', internalOnly: true },
      { sourceId: '1:5', name: 'Second', position: 'b', internalOnly: false },
      { sourceId: '1:11', name: 'Second tie', position: 'b', internalOnly: false },
    ])
  })

  test('a field id the schema does not list is named', () => {
    const data = new Uint8Array([4, 1, 0xd0, 0x0f]) // nodeChanges, count 1, then field id 2000 (unknown)
    expect(() => scanFigPageManifest(FIG_SCHEMA, data)).toThrow('field 2000 is not defined for NodeChange')
  })

  test('a failed scan only warns, and the full decode still answers', async () => {
    const calls: unknown[] = []
    const bytes = await encodeNodeChangesContainer([node(0, 'DOCUMENT', null, ''), node(1, 'CANVAS', 0, '!')])
    const parsed = parseFigArchive(bytes, {
      onPages: () => {
        calls.push('pages')
        throw new Error('listener failed')
      },
    })
    expect(calls).toEqual(['pages'])
    expect(parsed.nodeChanges).toHaveLength(2)
  })

  test.skipIf(!hasFixtures).each(fixtureNames('fig', '.fig'))('agrees with the full decode on %s', (name) => {
    let scanned: unknown
    const parsed = parseFigArchive(fixture(`fig/${name}`), { onPages: (pages) => (scanned = pages) })
    const pages = parsed.nodeChanges.filter((change) => change.type === 'CANVAS' && change.phase !== 'REMOVED')
    expect((scanned as { sourceId: string }[]).map((page) => page.sourceId).sort()).toEqual(
      pages.map((page) => `${page.guid!.sessionID}:${page.guid!.localID}`).sort(),
    )
  })
})
