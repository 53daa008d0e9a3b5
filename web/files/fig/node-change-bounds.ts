import type { Schema } from 'kiwi-schema'
import { KiwiWireReader } from './kiwi-wire-reader'

/** Where each record of a message's node list lies in its data: kept so that a record can be decoded on its own later. */
export interface NodeChangeBounds {
  /** The schema's name for the node record type. */
  recordName: string
  /** Start and end offset of the i-th record at 2i and 2i + 1. */
  bounds: Uint32Array
}

/**
 * Walks a message that was checked already and finds its node records, as kiwi's decoder would read
 * them: a list given twice counts as its last.
 */
export function nodeChangeBounds(schema: Schema, data: Uint8Array): NodeChangeBounds | null {
  const reader = new KiwiWireReader(data, schema)
  const message = reader.record('Message')
  const nodeChange = reader.nodeChangeRecord()
  if (!message?.message || !nodeChange) return null
  let bounds: Uint32Array | null = null
  for (let id = reader.readVarUint(); id !== 0; id = reader.readVarUint()) {
    const field = reader.fieldById(message, id)
    if (field.name !== 'nodeChanges' || !field.isArray || field.record !== nodeChange) {
      reader.skip(field)
      continue
    }
    const count = reader.readVarUint()
    bounds = new Uint32Array(count * 2)
    for (let i = 0; i < count; i++) {
      bounds[2 * i] = reader.offset
      reader.skipRecord(nodeChange, 1)
      bounds[2 * i + 1] = reader.offset
    }
  }
  return bounds ? { recordName: nodeChange.name, bounds } : null
}
