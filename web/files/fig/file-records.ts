import type { StoredRecords } from './encoded-changes'
import type { NodeRecordBounds } from './decode-fig-kiwi'
import type { NodeChange } from './kiwi-records'
import { RecordGuidIndex } from './record-guid-index'

/** The decoded node records of an opened file beside the data they were decoded from and where each lies in it. */
export interface FileRecords {
  nodeChanges: NodeChange[]
  kiwiData: Uint8Array
  nodeRecords: NodeRecordBounds | null
  figSchemaDeflated: Uint8Array
}

/** Where in the file's data lies the record opening took for a GUID text, when it is that change. */
export type PlaceOf = (guid: string, change: NodeChange | undefined) => number | undefined

/**
 * The stored form of a file's records, with where in it lies a change opening took from it when
 * `wanted` accepts the change; null when the records cannot be found in the data.
 */
export function storedPlaces(records: FileRecords, wanted: (change: NodeChange) => boolean): { stored: StoredRecords; placeOf: PlaceOf } | null {
  const found = records.nodeRecords
  if (!found || found.bounds.length !== records.nodeChanges.length * 2) return null
  const { nodeChanges } = records
  const index = new RecordGuidIndex()
  nodeChanges.forEach((change, place) => {
    const guid = change.guid
    if (typeof guid?.sessionID === 'number' && typeof guid.localID === 'number') index.set(guid.sessionID, guid.localID, place)
  })
  // Asked once per record as it is packed. A GUID stored twice may name another record than the
  // one opening took: only that very record is sent by its place.
  const placeOf: PlaceOf = (guid, change) => {
    if (!change || !wanted(change)) return undefined
    const place = index.find(guid)
    return place >= 0 && nodeChanges[place] === change ? place : undefined
  }
  const stored = { data: records.kiwiData, bounds: found.bounds, recordName: found.recordName, schemaDeflated: records.figSchemaDeflated }
  return { stored, placeOf }
}
