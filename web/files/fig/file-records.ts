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
 * The stored form of a file's records, with where in it lies the record `changes` holds for a GUID
 * text when `wanted` accepts it; null when the records cannot be found in the data.
 */
export function storedPlaces(
  records: FileRecords,
  changes: Map<string, NodeChange>,
  wanted: (change: NodeChange) => boolean,
): { stored: StoredRecords; placeOf: (guid: string) => number | undefined } | null {
  const found = nodeChangeBounds(records.schema, records.kiwiData)
  if (!found || found.bounds.length !== records.nodeChanges.length * 2) return null
  const placeOfChange = new Map<NodeChange, number>()
  records.nodeChanges.forEach((change, place) => placeOfChange.set(change, place))
  // Asked once per record as the plans are packed: no map of places by GUID is built beside them.
  const placeOf = (guid: string) => {
    const change = changes.get(guid)
    return change && wanted(change) ? placeOfChange.get(change) : undefined
  }
  const stored = { data: records.kiwiData, bounds: found.bounds, recordName: found.recordName, schemaDeflated: records.figSchemaDeflated }
  return { stored, placeOf }
}
