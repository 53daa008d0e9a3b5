import { withoutRepeatedPluginEntries } from './decode-fig-kiwi'
import type { NodeChange } from './kiwi-records'
import { codecOfSchemaChunk, codecOfSchemaChunkSteps, type KiwiCodec } from './kiwi-codec'
import { MALFORMED } from './packed-values'
import type { Step } from '../../model/editor/pages/run-in-slices'

/** A file's inflated data with where each of its node records lies, and the schema to read them by. */
export interface StoredRecords {
  data: Uint8Array
  /** Start and end offset of the i-th record at 2i and 2i + 1. */
  bounds: Uint32Array
  /** The schema's name for the node record type. */
  recordName: string
  schemaDeflated: Uint8Array
}

type RecordDecoder = (bytes: Uint8Array) => NodeChange

function recordDecoder(stored: StoredRecords, compiled: KiwiCodec): RecordDecoder {
  const codec = compiled as unknown as Record<string, unknown>
  const decode = codec[`decode${stored.recordName}`]
  if (typeof decode !== 'function') throw new Error(`The document's schema cannot read ${stored.recordName} records`)
  return (bytes) => decode.call(codec, bytes) as NodeChange
}

/**
 * Records of pages not built yet, kept as the file stored them and each decoded when its page is
 * built: a fraction of the memory of decoded records, and nothing to rebuild while a document opens.
 */
export class EncodedChanges {
  private decode: RecordDecoder | null = null

  constructor(private readonly stored: StoredRecords) {}

  /** Reads the schema and makes its decoder: tens of milliseconds, worth steps of their own. */
  *prepareSteps(): Generator<Step, RecordDecoder, void> {
    return (this.decode ??= recordDecoder(this.stored, yield* codecOfSchemaChunkSteps(this.stored.schemaDeflated)))
  }

  private prepare(): RecordDecoder {
    return (this.decode ??= recordDecoder(this.stored, codecOfSchemaChunk(this.stored.schemaDeflated)))
  }

  /** The record at `place` in the file's node list as opening reads it, decoded anew at each call. */
  read(place: number): NodeChange {
    const decode = this.prepare()
    const { data, bounds } = this.stored
    const start = bounds[2 * place]
    const end = bounds[2 * place + 1]
    if (start === undefined || end === undefined || end < start) throw new Error(MALFORMED)
    return withoutRepeatedPluginEntries(decode(data.subarray(start, end)))
  }
}
