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
 * The stored form of a file's records, with the place in it of each record of `changes` that
 * `wanted` accepts, by GUID text; null when the records cannot be found in the data. With `release`,
 * the records placed leave `changes`.
 */
export function storedPlaces(
  records: FileRecords,
  changes: Map<string, NodeChange>,
  wanted: (change: NodeChange) => boolean,
  release: boolean,
): { stored: StoredRecords; places: Map<string, number> } | null {
  const found = nodeChangeBounds(records.schema, records.kiwiData)
  if (!found || found.bounds.length !== records.nodeChanges.length * 2) return null
  const placeOf = new Map<NodeChange, number>()
  records.nodeChanges.forEach((change, place) => placeOf.set(change, place))
  const places = new Map<string, number>()
  for (const [guid, change] of changes) {
    const place = placeOf.get(change)
    if (place === undefined || !wanted(change)) continue
    places.set(guid, place)
    if (release) changes.delete(guid)
  }
  const stored = { data: records.kiwiData, bounds: found.bounds, recordName: found.recordName, schemaDeflated: records.figSchemaDeflated }
  return { stored, places }
}
