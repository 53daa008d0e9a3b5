import { unzipSync } from 'fflate'
import { ByteBuffer, compileSchema } from 'kiwi-schema'
import { bench, describe } from 'vitest'
import { heapBytesPerItem, reportRatio } from '../../model/graph/bench/measure'
import { decompressFigKiwiData } from './decompress'
import { FIG_SCHEMA } from './fig-schema'
import { filledLayerCount } from './filled-layer-count'
import { readFigKiwiContainer } from './fig-container'
import { compileKiwiSchema, decodeSchemaChunk } from './kiwi-codec'
import type { NodeChange } from './kiwi-records'
import type { RecordPlan } from './kiwi-wire-plan'
import { KiwiWireReader } from './kiwi-wire-reader'
import { buildLargeFigFile } from './large-document'
import { rawKiwiDecode } from './open-on-one-thread'
import { scanFigPageManifest } from './page-manifest'
import { FIG_DECODE_LIMITS } from './read-limits'

// What every open checks besides decoding, on the generated 100,000-node file: the walk that holds
// the kiwi data to the decode limits before kiwi decodes it, the page list scanned the same way, and
// the count of the layers its instances fill to; against kiwi decoding the same data, and against the
// raw decode (unzip, inflate, schema, decode). Then the heap a long string takes once decoded.

const NODE_COUNT = 100_000
const file = await buildLargeFigFile(NODE_COUNT)
const { chunks } = readFigKiwiContainer(unzipSync(file, { filter: (entry) => entry.name === 'canvas.fig' })['canvas.fig']!)
const [schemaChunk, dataChunk] = chunks as [Uint8Array, Uint8Array]
const schema = decodeSchemaChunk(schemaChunk)
const data = decompressFigKiwiData(dataChunk)
const codec = compileKiwiSchema(schema)

function walk() {
  const reader = new KiwiWireReader(data, schema)
  reader.skipRecord(reader.record('Message') as RecordPlan)
}

const nodeChanges = codec.decodeMessage(data).nodeChanges as NodeChange[]

const count = `${NODE_COUNT.toLocaleString('en')}-node`
reportRatio(`[fig bench] decode-limit walk of the ${count} data`, walk, 'kiwi decodeMessage', () => codec.decodeMessage(data))
reportRatio(`[fig bench] decode-limit walk of the ${count} data`, walk, 'raw kiwi decode', () => rawKiwiDecode(file))
reportRatio(`[fig bench] page list scan of the ${count} data`, () => scanFigPageManifest(schema, data), 'kiwi decodeMessage', () =>
  codec.decodeMessage(data),
)
reportRatio(
  `[fig bench] filled-layer count of the ${count} records`,
  () => filledLayerCount(nodeChanges, FIG_DECODE_LIMITS.builtNodes),
  'kiwi decodeMessage',
  () => codec.decodeMessage(data),
)

// One long string: kiwi alone builds it a character at a time, leaving a rope of some 30 bytes a character.
const LONG = 10_000_000
const longName = new ByteBuffer()
longName.writeVarUint(4) // nodeChanges
longName.writeVarUint(1)
longName.writeVarUint(FIG_SCHEMA.definitions.find((definition) => definition.name === 'NodeChange')!.fields.find((field) => field.name === 'name')!.value)
longName.writeString('a'.repeat(LONG))
longName.writeVarUint(0)
longName.writeVarUint(0)
const longData = longName.toUint8Array()
const ours = compileKiwiSchema(FIG_SCHEMA)
const kiwiAlone = compileSchema(FIG_SCHEMA) as { decodeMessage(data: Uint8Array): unknown }
console.log(
  `[fig bench] heap of a decoded ${LONG.toLocaleString('en')}-character string: ${heapBytesPerItem(() => ours.decodeMessage(longData), LONG).toFixed(1)} ` +
    `bytes a character (kiwi alone ${heapBytesPerItem(() => kiwiAlone.decodeMessage(longData), LONG).toFixed(1)})`,
)

describe(`walk the ${count} kiwi data`, () => {
  const options = { iterations: 3, warmupIterations: 0, time: 0 }
  bench('kiwi decodeMessage', () => void codec.decodeMessage(data), options)
  bench('decode-limit walk', walk, options)
})
