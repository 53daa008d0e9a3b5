import { readFigKiwiContainer } from './fig-container'
import { compileKiwiSchema, decodeSchemaChunk } from './kiwi-codec'
import { checkKiwiSchema } from './kiwi-schema-check'
import { checkFigSchemaShape } from './fig-schema-shape'
import type { RecordPlan } from './kiwi-wire-plan'
import { KiwiWireReader } from './kiwi-wire-reader'
import type { KiwiPluginData, KiwiPluginRelaunchData, NodeChange } from './kiwi-records'
import { decompressFigKiwiData, FigSizeLimitError } from './decompress'
import { filledLayerCount } from './filled-layer-count'
import { FIG_DECODE_LIMITS, tooManyError } from './read-limits'
import { readOutlinedMessage, type OutlineAccess } from './outlined-records'
import { scanFigPageManifest, type FigPageManifestEntry } from './page-manifest'

export type FigPageListCallback = (pages: FigPageManifestEntry[]) => void

export interface DecodedFigKiwi {
  nodeChanges: NodeChange[]
  blobs: Uint8Array[]
  figKiwiVersion: number
  /** The schema chunk exactly as stored, for writing the document back with its own schema. */
  figSchemaDeflated: Uint8Array
  /** The inflated data the records were decoded from, to decode single records again. */
  kiwiData: Uint8Array
  /** Where each record of `nodeChanges` lies in `kiwiData`; null when the message holds no node list. */
  nodeRecords: NodeRecordBounds | null
  /** The records read in outline (`outline`); null when all are read whole. */
  outlined: OutlineAccess | null
}

export interface DecodeFigKiwiOptions {
  onPages?: FigPageListCallback
  /**
   * Records whose page the reader builds later from the file's data read in outline only: where
   * they lie and what they are (`readOutlinedMessage`).
   */
  outline?: boolean
}

export interface NodeRecordBounds {
  /** The schema's name for the node record type. */
  recordName: string
  /** Start and end offset of the i-th record at 2i and 2i + 1. */
  bounds: Uint32Array
}

function dedupe<T>(list: T[] | undefined, key: (item: T) => string): T[] | undefined {
  if (!Array.isArray(list) || list.length < 2) return list
  const seen = new Set<string>()
  const kept = list.filter((item) => {
    const k = key(item)
    if (seen.has(k)) return false
    seen.add(k)
    return true
  })
  return kept.length === list.length ? list : kept
}

const pluginDataKey = (entry: KiwiPluginData) => JSON.stringify([entry.pluginID, entry.key, entry.value])
const relaunchKey = (entry: KiwiPluginRelaunchData) =>
  JSON.stringify([entry.pluginID, entry.command, entry.message, entry.isDeleted])

/** What opening makes of a record's plugin lists: repeated entries kept once (the record is changed in place). */
export function withoutRepeatedPluginEntries(change: NodeChange): NodeChange {
  const pluginData = dedupe(change.pluginData, pluginDataKey)
  if (pluginData !== change.pluginData) change.pluginData = pluginData
  const relaunch = dedupe(change.pluginRelaunchData, relaunchKey)
  if (relaunch !== change.pluginRelaunchData) change.pluginRelaunchData = relaunch
  return change
}

function blobBytes(blob: unknown): Uint8Array {
  const bytes = (blob as { bytes?: unknown } | null)?.bytes
  if (bytes instanceof Uint8Array) return bytes.slice()
  if (bytes && typeof bytes === 'object') return Uint8Array.from(Object.values(bytes as Record<string, number>))
  return new Uint8Array(0)
}

/** Decodes a fig-kiwi container into its node changes, blobs, version and stored schema. */
export function decodeFigKiwi(bytes: Uint8Array, { onPages, outline = false }: DecodeFigKiwiOptions = {}): DecodedFigKiwi {
  const { version, chunks } = readFigKiwiContainer(bytes)
  const [schemaChunk, dataChunk] = chunks as [Uint8Array, Uint8Array]
  // The schema is small: a file it refuses is refused before its data is inflated.
  const schema = decodeSchemaChunk(schemaChunk)
  checkKiwiSchema(schema)
  checkFigSchemaShape(schema)
  let data: Uint8Array
  try {
    data = decompressFigKiwiData(dataChunk)
  } catch (error) {
    if (error instanceof FigSizeLimitError) throw error
    throw new Error('Failed to decompress fig-kiwi data chunk', { cause: error })
  }
  // Walked before anything is built: the walk holds the data to the decode limits (so kiwi's
  // recursive decoder never goes deep) and finds damage before the decoder allocates. It notes where
  // each node record lies on the way; records read in outline are read as it passes them.
  const walk = new KiwiWireReader(data, schema)
  const codec = outline ? compileKiwiSchema(schema) : null
  const outlined = codec ? readOutlinedMessage(data, schema, codec, walk) : null
  const list = outlined ? outlined.list : walk.skipMessageFindingNodeRecords(walk.record('Message') as RecordPlan)
  const recordName = walk.nodeChangeRecord()?.name
  const nodeRecords = list && recordName ? { recordName, bounds: list.records } : null
  if (onPages) {
    try {
      const pages = scanFigPageManifest(schema, data)
      if (pages.length > 0) onPages(pages)
    } catch (error) {
      console.warn('Failed to scan FIG page manifest; continuing with full decode:', error)
    }
  }
  const message = outlined ?? compileKiwiSchema(schema).decodeMessage(data)
  const nodeChanges = message.nodeChanges as NodeChange[] | undefined
  if (!Array.isArray(nodeChanges) || nodeChanges.length === 0) throw new Error('No nodes found in .fig file')
  if (filledLayerCount(nodeChanges, FIG_DECODE_LIMITS.builtNodes) > FIG_DECODE_LIMITS.builtNodes) {
    throw tooManyError('layers once its instances are filled', FIG_DECODE_LIMITS.builtNodes)
  }
  for (const change of nodeChanges) withoutRepeatedPluginEntries(change)
  const blobs = Array.isArray(message.blobs) ? message.blobs.map(blobBytes) : []
  const outlineAccess: OutlineAccess | null = outlined && {
    completeAll: () => {
      outlined.completeAll()
      for (const change of nodeChanges) withoutRepeatedPluginEntries(change)
    },
    wholeField: outlined.wholeField,
  }
  return { nodeChanges, blobs, figKiwiVersion: version, figSchemaDeflated: schemaChunk.slice(), kiwiData: data, nodeRecords, outlined: outlineAccess }
}
