import { unzipSync } from 'fflate'
import type { SceneNodeType } from '../../model/graph/nodes/node-types'
import { readFigKiwiContainer, splitFigKiwiContainer } from './fig-container'
import { withoutRepeatedPluginEntries } from './decode-fig-kiwi'
import { sceneTypeOf } from './import/node-fields'
import { KeptRecord } from './kept-record'
import { codecOfSchemaChunk, decodeSchemaChunk } from './kiwi-codec'
import type { NodeChange } from './kiwi-records'
import { WIRE_VARINT, type FieldPlan, type RecordPlan } from './kiwi-wire-plan'
import { KiwiWireReader, stringEnd } from './kiwi-wire-reader'
import { inflateKiwiData } from './inflate-kiwi-data'
import { isGuidText, RecordGuidIndex } from './record-guid-index'
import type { ListedRecord, RecordSource } from './original-records'
import { runStepsInSlices } from '../../model/editor/pages/run-in-slices'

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

/**
 * What the save reads of every record; the scene type's fields are named as in the record. It is
 * the record's own bytes too, written as they are while it may be kept.
 */
class Summary extends KeptRecord implements ListedRecord {
  /** The GUID's session, or -1 for a record without a GUID. */
  sessionId = -1
  /** The parent's GUID; a session of -1 when the record names none. */
  parentSessionId = -1
  parentLocalId = -1
  /** The position's UTF-8 bytes in the data, from `positionStart` up to `positionEnd`; -1 without one. */
  positionStart = -1
  positionEnd = -1
  /** The position where it is read as a value rather than found in the data. */
  positionText: string | undefined = undefined
  type: string | null = null
  resizeToFit: boolean | undefined = undefined
  stackMode: string | null | undefined = undefined
  isStateGroup: boolean | undefined = undefined
  localId = -1
  keepable = true

  constructor(data: Uint8Array, schema: Uint8Array, start: number) {
    super(data, start, start, schema)
  }

  /** The GUID's text, made when asked: most records are found by their numbers alone. */
  get id(): string {
    return this.sessionId < 0 ? '' : `${this.sessionId}:${this.localId}`
  }

  get parent(): string | null {
    return this.parentSessionId < 0 ? null : `${this.parentSessionId}:${this.parentLocalId}`
  }

  /** Whether the record sits under the parent of this GUID text at this position. */
  sitsAt(parent: string, position: string): boolean {
    if (this.parentSessionId < 0 || !isGuidText(parent, this.parentSessionId, this.parentLocalId)) return false
    if (this.positionText !== undefined) return this.positionText === position
    return this.positionStart >= 0 && sameText(this.data, this.positionStart, this.positionEnd, position)
  }
}

const UTF8 = new TextDecoder('utf-8', { ignoreBOM: true })

/** Whether UTF-8 bytes spell a text; positions are short and plain ASCII, compared without decoding. */
function sameText(data: Uint8Array, start: number, end: number, text: string): boolean {
  if (end - start < text.length) return false
  for (let i = 0; i < end - start; i++) {
    const byte = data[start + i]!
    if (byte >= 128) return UTF8.decode(data.subarray(start, end)) === text
    if (byte !== text.charCodeAt(i)) return false
  }
  return end - start === text.length
}

function canvasOf(bytes: Uint8Array): Uint8Array | null {
  if (splitFigKiwiContainer(bytes)) return bytes
  const entries = unzipSync(bytes, { filter: (entry) => entry.name === 'canvas.fig' || entry.name === 'canvas' })
  return entries['canvas.fig'] ?? entries['canvas'] ?? null
}

/** Records read from the opened file's own data, with the schema chunk they were written with. */
export interface OpenedRecordSource extends RecordSource {
  readonly schemaChunk: Uint8Array
  /** The same records for another save: walked once, decoded afresh. */
  again(): OpenedRecordSource
}

/** What one walk of the opened data found; shared by every save that starts from it. */
class Walk {
  readonly blobs: Uint8Array[] = []
  highestLocalId = 1
  readonly listed: Summary[] = []
  readonly byId = new RecordGuidIndex()

  constructor(
    readonly data: Uint8Array,
    readonly schemaChunk: Uint8Array,
    readonly nodeRecordName: string,
  ) {}

  add(summary: Summary): void {
    if (summary.localId > this.highestLocalId) this.highestLocalId = summary.localId
    if (summary.sessionId < 0) return
    this.byId.set(summary.sessionId, summary.localId, this.listed.length)
    this.listed.push(summary)
  }
}

class OpenedRecords implements OpenedRecordSource {
  /** Ids are made of decoded unsigned integers. */
  readonly wellFormedIds = true
  /** Records decoded for this save alone, so that no save starts from what an earlier one did with them. */
  private readonly decoded = new Map<number, NodeChange>()

  constructor(private readonly walk: Walk) {}

  get blobs(): Uint8Array[] {
    return this.walk.blobs
  }

  get highestLocalId(): number {
    return this.walk.highestLocalId
  }

  get listed(): readonly Summary[] {
    return this.walk.listed
  }

  get schemaChunk(): Uint8Array {
    return this.walk.schemaChunk
  }

  again(): OpenedRecordSource {
    return new OpenedRecords(this.walk)
  }

  indexOf(id: string): number {
    return this.walk.byId.find(id)
  }

  recordAt(index: number): NodeChange {
    let change = this.decoded.get(index)
    if (!change) {
      const walk = this.walk
      const { start, end } = walk.listed[index]!
      const codec = codecOfSchemaChunk(walk.schemaChunk)
      const decodeRecord = (codec as unknown as Record<string, (bytes: Uint8Array) => NodeChange>)[`decode${walk.nodeRecordName}`]!
      change = withoutRepeatedPluginEntries(decodeRecord.call(codec, walk.data.subarray(start, end)))
      this.decoded.set(index, change)
    }
    return change
  }

  sceneTypeAt(index: number): SceneNodeType {
    const summary = this.walk.listed[index]!
    return sceneTypeOf(summary.keepable ? (summary as unknown as Record<string, unknown>) : this.recordAt(index))
  }

  keptAt(index: number, parent: string, position: string): KeptRecord | null {
    const summary = this.walk.listed[index]!
    if (!summary.keepable || !summary.sitsAt(parent, position)) return null
    return summary
  }

  asIs(index: number): NodeChange | KeptRecord {
    const summary = this.walk.listed[index]!
    return summary.keepable ? summary : this.recordAt(index)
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

/** A GUID's numbers, read field by field without building the struct; false when it is not one. */
function readGuidParts(reader: KiwiWireReader, field: FieldPlan, depth: number, into: { sessionId: number; localId: number }): boolean {
  const struct = field.record
  if (!struct || struct.message) {
    const guid = reader.read(field, depth) as { sessionID?: unknown; localID?: unknown } | undefined
    if (typeof guid?.sessionID !== 'number' || typeof guid.localID !== 'number') return false
    into.sessionId = guid.sessionID
    into.localId = guid.localID
    return true
  }
  let sessionId = -1
  let localId = -1
  for (const inner of struct.fields) {
    if (inner.name === 'sessionID' && inner.type === 'uint' && !inner.isArray) sessionId = reader.readVarUint()
    else if (inner.name === 'localID' && inner.type === 'uint' && !inner.isArray) localId = reader.readVarUint()
    else reader.skip(inner, depth + 1)
  }
  if (sessionId < 0 || localId < 0) return false
  into.sessionId = sessionId
  into.localId = localId
  return true
}

/** The record's own GUID, kept as numbers. */
function readOwnGuid(reader: KiwiWireReader, field: FieldPlan, summary: Summary): void {
  if (!readGuidParts(reader, field, NODE_DEPTH, summary)) {
    summary.sessionId = -1
    summary.localId = -1
  }
}

/** Where the parent's GUID goes while it is read. */
const parentGuid = { sessionId: -1, localId: -1 }

function readParentIndex(reader: KiwiWireReader, field: FieldPlan, summary: Summary): void {
  const struct = field.record
  summary.parentSessionId = -1
  if (!struct || struct.message) {
    const value = reader.read(field, NODE_DEPTH) as { guid?: { sessionID?: unknown; localID?: unknown }; position?: unknown } | undefined
    const guid = value?.guid
    if (typeof guid?.sessionID === 'number' && typeof guid.localID === 'number') {
      summary.parentSessionId = guid.sessionID
      summary.parentLocalId = guid.localID
    }
    summary.positionText = typeof value?.position === 'string' ? value.position : undefined
    return
  }
  for (const inner of struct.fields) {
    if (inner.name === 'guid' && !inner.isArray) {
      const found = readGuidParts(reader, inner, NODE_DEPTH + 1, parentGuid)
      summary.parentSessionId = found ? parentGuid.sessionId : -1
      summary.parentLocalId = found ? parentGuid.localId : -1
    } else if (inner.name === 'position' && inner.type === 'string' && !inner.isArray) {
      const start = reader.offset
      reader.skip(inner, NODE_DEPTH + 1)
      summary.positionStart = start
      summary.positionEnd = stringEnd(summary.data, start)
    } else reader.skip(inner, NODE_DEPTH + 1)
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
        readOwnGuid(reader, field, summary)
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

const sameBytes = (a: Uint8Array, b: Uint8Array) => a.length === b.length && a.every((byte, i) => byte === b[i])

/**
 * The records of an opened .fig file (a ZIP archive or a bare container) for writing the document
 * back, or null when its layout is not the usual one and it is better decoded in full. When the
 * file's schema chunk equals `documentSchema`, that one stands as the records' schema, so that the
 * document's own encoder may write them.
 */
export async function readOpenedRecords(bytes: Uint8Array, documentSchema: Uint8Array | null = null): Promise<OpenedRecordSource | null> {
  const canvas = canvasOf(bytes)
  if (!canvas) return null
  const [schemaChunk, dataChunk] = readFigKiwiContainer(canvas).chunks as [Uint8Array, Uint8Array]
  const data = await inflateKiwiData(dataChunk)
  const reader = new KiwiWireReader(data, decodeSchemaChunk(schemaChunk))
  const message = reader.record('Message')
  const nodeRecord = reader.nodeChangeRecord()
  if (!message?.message || !nodeRecord?.message) return null
  const schema = documentSchema && sameBytes(schemaChunk, documentSchema) ? documentSchema : schemaChunk.slice()
  const walk = new Walk(data, schema, nodeRecord.name)
  await runStepsInSlices(walkSteps(reader, message, nodeRecord, walk))
  return new OpenedRecords(walk)
}

/** Records summarized between two steps of the walk: a large document's list takes a few hundred milliseconds. */
const RECORDS_PER_STEP = 1_024

/** Walks the message's fields into `walk`, a few hundred node records a step. */
function* walkSteps(reader: KiwiWireReader, message: RecordPlan, nodeRecord: RecordPlan, walk: Walk): Generator<void, void, void> {
  const { data } = walk
  for (let id = reader.readVarUint(); id !== 0; id = reader.readVarUint()) {
    const field = reader.fieldById(message, id)
    if (field.isArray && field.record === nodeRecord && field.name === 'nodeChanges') {
      const codes = fieldCodes(nodeRecord)
      const count = reader.readVarUint()
      for (let i = 0; i < count; i++) {
        const summary = new Summary(data, walk.schemaChunk, reader.offset)
        summarize(reader, nodeRecord, codes, summary)
        summary.end = reader.offset
        walk.add(summary)
        if (i % RECORDS_PER_STEP === RECORDS_PER_STEP - 1) yield
      }
    } else if (field.isArray && field.record && field.name === 'blobs') readBlobs(reader, data, field, walk.blobs)
    else reader.skip(field)
  }
}
