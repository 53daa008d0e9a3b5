// The .fig reader: ZIP, container, schema and kiwi data, then the import of the first page on open and
// of the other pages when they are shown.
import { parseSchema } from 'kiwi-schema'
import { decodeFigDocument } from '../../web/files/fig/decode-fig-document'
import { encodeNodeChangesContainer } from '../../web/files/fig/encode-node-changes'
import { FIG_SCHEMA } from '../../web/files/fig/fig-schema'
import { buildLargeFigFile } from '../../web/files/fig/large-document'
import { populateAllFigPages } from '../../web/files/fig/populate-fig-pages'
import { FIG_DECODE_LIMITS } from '../../web/files/fig/read-limits'
import { emptyNodeRecords, figContainer, fixture, fixtureNames, guid, nestedComponentRecords, nestedNodeRecords, node } from '../../web/files/fig/test-support'
import type { FuzzTarget } from './fuzz-target'
import { figSeed, mutateFig } from './mutate-fig'
import type { Random } from './random'

/** A small document with what the importer treats specially: components, instances with overrides, text, blobs. */
export function componentDocument(): Promise<Uint8Array> {
  const square = { size: { x: 10, y: 10 }, transform: { m00: 1, m01: 0, m02: 5, m10: 0, m11: 1, m12: 5 } }
  return encodeNodeChangesContainer(
    [
      node(0, 'DOCUMENT', null, ''),
      node(1, 'CANVAS', 0, '!', { name: 'Page' }),
      node(2, 'CANVAS', 0, '"', { name: 'Second' }),
      node(10, 'SYMBOL', 1, 'a', { name: 'C', ...square, fillPaints: [{ type: 'SOLID', color: { r: 1, g: 0, b: 0, a: 1 }, opacity: 1, visible: true }] }),
      node(11, 'TEXT', 10, 'a', { name: 'T', textData: { characters: 'Hi' }, fontName: { family: 'Inter', style: 'Regular', postscript: '' }, fontSize: 12 }),
      node(12, 'VECTOR', 10, 'b', { ...square, vectorData: { vectorNetworkBlob: 0, normalizedSize: { x: 10, y: 10 } } }),
      node(20, 'INSTANCE', 2, 'a', {
        ...square,
        symbolData: { symbolID: guid(10), symbolOverrides: [{ guidPath: { guids: [guid(11)] }, textData: { characters: 'Yo' } }] },
      }),
      node(21, 'FRAME', 2, 'b', { ...square, stackMode: 'VERTICAL', stackSpacing: 4 }),
      node(22, 'RECTANGLE', 21, 'a', { ...square, cornerRadius: 2, strokeWeight: 1 }),
    ],
    [new Uint8Array([1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0])],
  )
}

/** Inputs shaped like known attacks, of random size. */
async function generated(random: Random): Promise<Uint8Array> {
  switch (random.int(4)) {
    case 3: {
      // Nested components fill to copies^levels layers: a few thousand, or far past the limit. Between
      // the two a file is merely large, and its import takes as long as building that many layers.
      const copies = 1 + random.int(3)
      const levels = copies === 1 ? 1 + random.size(200) : random.chance(0.5) ? 1 + random.int(8) : 30 + random.int(40)
      return encodeNodeChangesContainer(nestedComponentRecords(levels, copies))
    }
    case 0:
      return figContainer(FIG_SCHEMA, emptyNodeRecords(random.pick([0, 1, 1000, FIG_DECODE_LIMITS.nodeRecords + 1, random.size(3_000_000)])))
    case 1:
      return figContainer(FIG_SCHEMA, nestedNodeRecords(random.size(20_000)))
    default: {
      const kind = random.pick(['enum', 'struct', 'message'])
      const schema = parseSchema(`${kind} NodeChange { ${kind === 'enum' ? 'A = 0;' : kind === 'struct' ? 'uint a;' : 'uint a = 1;'} } message Message { NodeChange[] nodeChanges = 1; }`)
      return figContainer(schema, Uint8Array.from({ length: random.size(64) }, () => random.int(256)))
    }
  }
}

export async function createTarget(): Promise<FuzzTarget> {
  const inputs = [
    ...fixtureNames('fig', '.fig').map((name) => fixture(`fig/${name}`)),
    await componentDocument(),
    await buildLargeFigFile(150),
  ]
  const seeds = inputs.map(figSeed)
  return {
    input(random) {
      if (random.chance(0.02)) return generated(random)
      return mutateFig(random.pick(seeds), random, random.pick(inputs))
    },
    run(input) {
      const graph = decodeFigDocument(input, { populate: 'first-page' }, () => {})
      populateAllFigPages(graph)
    },
  }
}
