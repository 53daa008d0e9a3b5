import type { SceneNodeType } from '../../model/graph/nodes/node-types'
import { sceneTypeOf } from './import/node-fields'
import type { KeptRecord } from './kept-record'
import { guidToText, type NodeChange } from './kiwi-records'

/** One record of the opened file as listed: its id and its parent's, in file order. */
export interface ListedRecord {
  id: string
  parent: string | null
}

/**
 * The records of the file a document was opened from, listed in file order and found by their GUID
 * text (the last record of an id, as a map of them would hold).
 */
export interface RecordSource {
  readonly blobs: Uint8Array[]
  /** The highest local id of any record, so that fresh GUIDs never meet one. */
  readonly highestLocalId: number
  readonly listed: readonly ListedRecord[]
  /** Every listed id is a well-formed GUID text, so that it needs no check before it is claimed. */
  readonly wellFormedIds: boolean
  /** The listed index of the record of an id, or -1. */
  indexOf(id: string): number
  /** The record, decoded. */
  recordAt(index: number): NodeChange
  /** The type the editor gives the record's node. */
  sceneTypeAt(index: number): SceneNodeType
  /** The record's own bytes when they may be written as they are under this parent and position. */
  keptAt(index: number, parent: string, position: string): KeptRecord | null
  /** The record as it stands in the file. */
  asIs(index: number): NodeChange | KeptRecord
}

/** The decoded record of an id, if the source has one. */
export function recordOf(source: RecordSource | null, id: string): NodeChange | undefined {
  const index = source ? source.indexOf(id) : -1
  return index < 0 ? undefined : source!.recordAt(index)
}

/** A record source over records already decoded; none of them is kept as bytes. */
export function listedRecordSource(nodeChanges: NodeChange[], blobs: Uint8Array[]): RecordSource {
  const byId = new Map<string, number>()
  const listed: ListedRecord[] = []
  const changes: NodeChange[] = []
  let highestLocalId = 1
  for (const change of nodeChanges) {
    highestLocalId = Math.max(highestLocalId, change.guid?.localID ?? 0)
    const id = guidToText(change.guid)
    if (!id) continue
    byId.set(id, listed.length)
    listed.push({ id, parent: guidToText(change.parentIndex?.guid) })
    changes.push(change)
  }
  return {
    blobs,
    highestLocalId,
    listed,
    wellFormedIds: false,
    indexOf: (id) => byId.get(id) ?? -1,
    recordAt: (index) => changes[index]!,
    sceneTypeAt: (index) => sceneTypeOf(changes[index]!),
    keptAt: () => null,
    asIs: (index) => changes[index]!,
  }
}
