import { unzipSync } from 'fflate'
import { bench, describe } from 'vitest'
import { reportRatioAsync } from '../../model/graph/bench/measure'
import { buildLargeFigFile } from './large-document'
import { encodeFigDocument } from '../documents/encode-document'
import { decodeFigDocument } from './decode-fig-document'
import { decompressFigKiwiData } from './decompress'
import { readFigKiwiContainer } from './fig-container'
import { compileKiwiSchema, decodeSchemaChunk } from './kiwi-codec'
import { compileKiwiEncoder } from './kiwi-encoder'
import { guidToText, type NodeChange } from './kiwi-records'
import { registerOpenedBytes } from './opened-bytes'
import { importedRecordIds, offerOpenedStructure } from './opened-state'

// Saving a generated 100,000-node document after one edit through the save path's encode step (as a
// store without a live canvas does: encode, then pack),
// against kiwi-schema decoding the same bytes: a later save, which starts from the opened data as
// the first one walked it, and a first save, which walks it too. Beside them the kiwi encode alone
// against kiwi's decode alone, and the peak heap.

const NODE_COUNT = 100_000
const file = await buildLargeFigFile(NODE_COUNT)
const graph = decodeFigDocument(file, { populate: 'first-page' })
registerOpenedBytes(graph, async () => file)
const page = graph.getPages()[0]!
const edited = graph.getChildren(page.id)[0]!.id
graph.updateNode(edited, { name: 'Edited' })

let peakHeap = 0
async function save(): Promise<Uint8Array> {
  const bytes = await encodeFigDocument(graph, page.id)
  peakHeap = Math.max(peakHeap, process.memoryUsage().heapUsed)
  return bytes
}

// The first save also builds the pages the opening left for later.
const saved = await save()
const { chunks } = readFigKiwiContainer(unzipSync(saved, { filter: (entry) => entry.name === 'canvas.fig' })['canvas.fig']!)
const [schemaChunk, dataChunk] = chunks as [Uint8Array, Uint8Array]
const kiwiData = decompressFigKiwiData(dataChunk)

/** What any reader does with the bytes: compile the schema chunk, inflate the data, decode the message. */
function rawKiwiDecode() {
  return compileKiwiSchema(decodeSchemaChunk(schemaChunk)).decodeMessage(decompressFigKiwiData(dataChunk))
}

/**
 * A save that starts from nothing an earlier save read: the opened bytes registered anew (with the
 * structure read when the document opened, as the decode worker hands it over) and one more edit.
 */
const openedStructure = { structure: '', sourceIds: new Set(importedRecordIds(graph)) }
let edits = 0
async function firstSave(): Promise<Uint8Array> {
  offerOpenedStructure(graph, openedStructure)
  registerOpenedBytes(graph, async () => file)
  graph.updateNode(edited, { name: `Edited ${++edits}` })
  return save()
}

const count = `${NODE_COUNT.toLocaleString('en')}-node`
await reportRatioAsync(`[fig bench] save of the ${count} document after one edit (encode + pack)`, save, 'raw kiwi decode', async () =>
  rawKiwiDecode(),
)
await reportRatioAsync(
  `[fig bench] first save of the ${count} document after one edit (the opened data walked too)`,
  firstSave,
  'raw kiwi decode',
  async () => rawKiwiDecode(),
)
const library = compileKiwiSchema(decodeSchemaChunk(schemaChunk))
const encoder = compileKiwiEncoder(decodeSchemaChunk(schemaChunk))
const message = library.decodeMessage(kiwiData)
const records = message.nodeChanges as NodeChange[]
// Records sharing a GUID would have collapsed on the way and flattered every figure.
if (new Set(records.map((change) => guidToText(change.guid))).size !== NODE_COUNT) {
  throw new Error(`The saved document holds ${records.length} records, not ${NODE_COUNT} with GUIDs of their own`)
}
await reportRatioAsync(
  `[fig bench] kiwi encode of the ${count} message`,
  async () => encoder.encodeMessage(message),
  'kiwi decodeMessage',
  async () => library.decodeMessage(kiwiData),
)
console.log(`[fig bench] peak heap while saving: ${(peakHeap / 2 ** 20).toFixed(0)} MiB for ${(kiwiData.length / 2 ** 20).toFixed(1)} MiB of kiwi data`)

describe(`save a ${count} .fig after one edit`, () => {
  const options = { iterations: 1, warmupIterations: 0, time: 0 }
  bench('raw kiwi decode of the saved bytes', () => void rawKiwiDecode(), options)
  bench('encode the edited document and pack it', async () => void (await save()), options)
})
