import { unzipSync } from 'fflate'
import type { SceneNodeType } from '../../model/graph/nodes/node-types'
import { readFigKiwiContainer, splitFigKiwiContainer } from './fig-container'
import { withoutRepeatedPluginEntries } from './decode-fig-kiwi'
import { sceneTypeOf } from './import/node-fields'
import { KeptRecord } from './kept-record'
import { compileKiwiSchema, decodeSchemaChunk, type KiwiCodec } from './kiwi-codec'
import { guidToText, type NodeChange } from './kiwi-records'
import { WIRE_VARINT, type FieldPlan, type RecordPlan } from './kiwi-wire-plan'
import { KiwiWireReader } from './kiwi-wire-reader'
import { inflateKiwiData } from './inflate-kiwi-data'
import type { ListedRecord, RecordSource } from './original-records'

// Saving a document opened from a file starts from the file's records. Decoding all of them again
// costs as much as opening did, and most are written back untouched: the opened data is walked
// instead, reading of each record only what tells whether it may be written as its own bytes, and
// the others are decoded one by one when the save asks for them.

/** Node records sit in the message's list: two records deep. */
const NODE_DEPTH = 2

/** Fields read of every record: its place, and what its scene type is told by. */
const SUMMARY_FIELDS = new Set(['guid', 'parentIndex', 'type', 'resizeToFit', 'stackMode', 'isStateGroup'])
/**
 * Fields a read changes (lists freed of repeated entries) or that tell the scene type in ways the
 * summary does not hold: a record with one is decoded, never kept as bytes.
 */
const DECODED_FIELDS = new Set(['pluginData', 'pluginRelaunchData', 'componentPropDefs'])

/** What the save reads of every record; the scene type's fields are named as in the record. */
class Summary implements ListedRecord {
  id = ''
  parent: string | null = null
  position: string | undefined = undefined
  type: string | null = null
  resizeToFit: boolean | undefined = undefined
  stackMode: string | null | undefined = undefined
  isStateGroup: boolean | undefined = undefined
  localId = -1
  keepable = true
  start = 0
  end = 0
}

function canvasOf(bytes: Uint8Array): Uint8Array | null {
  if (splitFigKiwiContainer(bytes)) return bytes
  const entries = unzipSync(bytes, { filter: (entry) => entry.name === 'canvas.fig' || entry.name === 'canvas' })
  return entries['canvas.fig'] ?? entries['canvas'] ?? null
}

/** Records read from the opened file's own data, with the schema chunk they were written with. */
export interface OpenedRecordSource extends RecordSource {
  readonly schemaChunk: Uint8Array
}

class OpenedRecords implements OpenedRecordSource {
  readonly blobs: Uint8Array[] = []
  highestLocalId = 1
  readonly listed: Summary[] = []
  /** Ids are made of decoded unsigned integers. */
  readonly wellFormedIds = true
  private readonly byId = new Map<string, number>()
  private readonly decoded = new Map<number, NodeChange>()
  private codec: KiwiCodec | null = null

  constructor(
    private readonly data: Uint8Array,
    readonly schemaChunk: Uint8Array,
    private readonly nodeRecordName: string,
  ) {}

  add(summary: Summary): void {
    if (summary.localId > this.highestLocalId) this.highestLocalId = summary.localId
    if (summary.id === '') return
    this.byId.set(summary.id, this.listed.length)
    this.listed.push(summary)
  }

  indexOf(id: string): number {
    return this.byId.get(id) ?? -1
  }

  recordAt(index: number): NodeChange {
    let change = this.decoded.get(index)
    if (!change) {
      const { start, end } = this.listed[index]!
      this.codec ??= compileKiwiSchema(decodeSchemaChunk(this.schemaChunk))
      const decodeRecord = (this.codec as unknown as Record<string, (bytes: Uint8Array) => NodeChange>)[`decode${this.nodeRecordName}`]!
      change = withoutRepeatedPluginEntries(decodeRecord.call(this.codec, this.data.subarray(start, end)))
      this.decoded.set(index, change)
    }
    return change
  }

  sceneTypeAt(index: number): SceneNodeType {
    const summary = this.listed[index]!
    return sceneTypeOf(summary.keepable ? (summary as unknown as Record<string, unknown>) : this.recordAt(index))
  }

  keptAt(index: number, parent: string, position: string): KeptRecord | null {
    const summary = this.listed[index]!
    if (!summary.keepable || summary.position !== position || summary.parent !== parent) return null
    return new KeptRecord(this.data, summary.start, summary.end, this.schemaChunk)
  }

  asIs(index: number): NodeChange | KeptRecord {
    const summary = this.listed[index]!
    return summary.keepable ? new KeptRecord(this.data, summary.start, summary.end, this.schemaChunk) : this.recordAt(index)
  }
}

const PASSED = 0
const SUMMARY = 1
const DECODED = 2

function fieldCode(field: FieldPlan): number {
  if (DECODED_FIELDS.has(field.name)) return DECODED
  return SUMMARY_FIELDS.has(field.name) && !field.isArray ? SUMMARY : PASSED
}

/** What each field id of a node record is to the summary, found once rather than by name per field. */
function fieldCodes(nodeRecord: RecordPlan): number[] {
  const codes: number[] = []
  nodeRecord.byId.forEach((field, id) => {
    if (field) codes[id] = fieldCode(field)
  })
  return codes
}

/** A GUID's text, read field by field without building the struct; null when it is not one. */
function readGuid(reader: KiwiWireReader, field: FieldPlan, depth: number, summary: Summary | null): string | null {
  const struct = field.record
  if (!struct || struct.message) return guidToText(reader.read(field, depth))
  let sessionId: number | null = null
  let localId: number | null = null
  for (const inner of struct.fields) {
    if (inner.name === 'sessionID' && inner.type === 'uint' && !inner.isArray) sessionId = reader.readVarUint()
    else if (inner.name === 'localID' && inner.type === 'uint' && !inner.isArray) localId = reader.readVarUint()
    else reader.skip(inner, depth + 1)
  }
  if (sessionId === null || localId === null) return null
  if (summary) summary.localId = localId
  return `${sessionId}:${localId}`
}

function readParentIndex(reader: KiwiWireReader, field: FieldPlan, summary: Summary): void {
  const struct = field.record
  if (!struct || struct.message) {
    const value = reader.read(field, NODE_DEPTH) as { guid?: unknown; position?: unknown } | undefined
    summary.parent = guidToText(value?.guid)
    summary.position = typeof value?.position === 'string' ? value.position : undefined
    return
  }
  for (const inner of struct.fields) {
    if (inner.name === 'guid' && !inner.isArray) summary.parent = readGuid(reader, inner, NODE_DEPTH + 1, null)
    else if (inner.name === 'position' && inner.type === 'string' && !inner.isArray) summary.position = reader.readString()
    else reader.skip(inner, NODE_DEPTH + 1)
  }
}

/** Reads one node record's summary and whether its bytes may be kept. */
function summarize(reader: KiwiWireReader, nodeRecord: RecordPlan, codes: number[], summary: Summary): void {
  for (let id = reader.readVarUint(); id !== 0; id = reader.readVarUint()) {
    const field = reader.fieldById(nodeRecord, id)
    const code = codes[id] ?? fieldCode(field)
    if (code === DECODED) summary.keepable = false
    if (code !== SUMMARY) {
      reader.skip(field, NODE_DEPTH)
      continue
    }
    switch (field.name) {
      case 'guid':
        summary.id = readGuid(reader, field, NODE_DEPTH, summary) ?? ''
        break
      case 'parentIndex':
        readParentIndex(reader, field, summary)
        break
      case 'resizeToFit':
      case 'isStateGroup':
        summary[field.name] = reader.read(field, NODE_DEPTH) as boolean | undefined
        break
      default: {
        // An enum is read by name, as the record holds it; no other kind of value names a type.
        const isEnum = field.wire === WIRE_VARINT && field.type !== 'int' && field.type !== 'uint'
        if (isEnum) summary[field.name as 'type' | 'stackMode'] = reader.enumName(field.type, reader.readVarUint())
        else {
          reader.skip(field, NODE_DEPTH)
          summary.keepable = false
        }
      }
    }
  }
}

function readBlobs(reader: KiwiWireReader, data: Uint8Array, field: FieldPlan, out: Uint8Array[]): void {
  const blob = field.record!
  const count = reader.readVarUint()
  for (let i = 0; i < count; i++) {
    let bytes = new Uint8Array(0)
    const readField = (inner: FieldPlan) => {
      if (inner.name !== 'bytes' || !inner.bytes) return reader.skip(inner, 1)
      const start = reader.offset
      reader.skip(inner, 1)
      bytes = data.slice(start + lengthBytes(data, start), reader.offset)
    }
    if (!blob.message) blob.fields.forEach(readField)
    else for (let id = reader.readVarUint(); id !== 0; id = reader.readVarUint()) readField(reader.fieldById(blob, id))
    out.push(bytes)
  }
}

/** How many bytes the varint at `offset` takes. */
function lengthBytes(data: Uint8Array, offset: number): number {
  let count = 1
  while ((data[offset + count - 1] as number) >= 128 && count < 5) count++
  return count
}

/**
 * The records of an opened .fig file (a ZIP archive or a bare container) for writing the document
 * back, or null when its layout is not the usual one and it is better decoded in full.
 */
export async function readOpenedRecords(bytes: Uint8Array): Promise<OpenedRecordSource | null> {
  const canvas = canvasOf(bytes)
  if (!canvas) return null
  const [schemaChunk, dataChunk] = readFigKiwiContainer(canvas).chunks as [Uint8Array, Uint8Array]
  const data = await inflateKiwiData(dataChunk)
  const reader = new KiwiWireReader(data, decodeSchemaChunk(schemaChunk))
  const message = reader.record('Message')
  const nodeRecord = reader.nodeChangeRecord()
  if (!message?.message || !nodeRecord?.message) return null
  const records = new OpenedRecords(data, schemaChunk.slice(), nodeRecord.name)
  for (let id = reader.readVarUint(); id !== 0; id = reader.readVarUint()) {
    const field = reader.fieldById(message, id)
    if (field.isArray && field.record === nodeRecord && field.name === 'nodeChanges') {
      const codes = fieldCodes(nodeRecord)
      const count = reader.readVarUint()
      for (let i = 0; i < count; i++) {
        const summary = new Summary()
        summary.start = reader.offset
        summarize(reader, nodeRecord, codes, summary)
        summary.end = reader.offset
        records.add(summary)
      }
    } else if (field.isArray && field.record && field.name === 'blobs') readBlobs(reader, data, field, records.blobs)
    else reader.skip(field)
  }
  return records
}
