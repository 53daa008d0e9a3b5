import type { Schema } from 'kiwi-schema'
import type { StoredRecords } from './encoded-changes'
import type { NodeChange } from './kiwi-records'
import { nodeChangeBounds } from './node-change-bounds'

/** The decoded node records of an opened file beside the data and schema they were decoded from. */
export interface FileRecords {
  nodeChanges: NodeChange[]
  schema: Schema
  kiwiData: Uint8Array
  figSchemaDeflated: Uint8Array
}

/**
 * The stored form of a file's records, with the place in it of each decoded record `wanted` accepts;
 * null when the records cannot be found in the data.
 */
export function storedRecordsOf(
  records: FileRecords,
  wanted: (change: NodeChange) => boolean,
): { stored: StoredRecords; placeOf: Map<NodeChange, number> } | null {
  const found = nodeChangeBounds(records.schema, records.kiwiData)
  if (!found || found.bounds.length !== records.nodeChanges.length * 2) return null
  const placeOf = new Map<NodeChange, number>()
  records.nodeChanges.forEach((change, place) => {
    if (wanted(change)) placeOf.set(change, place)
  })
  const stored = { data: records.kiwiData, bounds: found.bounds, recordName: found.recordName, schemaDeflated: records.figSchemaDeflated }
  return { stored, placeOf }
}
