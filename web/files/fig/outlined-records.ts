import type { Definition, Field, Schema } from 'kiwi-schema'
import { FigByteBuffer } from './kiwi-byte-buffer'
import type { KiwiCodec } from './kiwi-codec'
import type { NodeChange } from './kiwi-records'
import type { RecordPlan } from './kiwi-wire-plan'
import { KiwiWireReader, type NodeListBounds } from './kiwi-wire-reader'
import { RecordGuidIndex } from './record-guid-index'
import { namesSharedStyle } from './import/shared-styles'

// A document opened for the page to build reads most of its records only for where they sit and
// what they are: which page they lie on, what instances fill with, which pages hold components. The
// page decodes each record again from the file's data when it builds it, so such records are read
// in outline here: a few fields decoded, the rest passed over.

/** What opening reads of a record before its page is built. */
const OUTLINE_FIELDS: ReadonlySet<string> = new Set([
  'guid',
  'phase',
  'parentIndex',
  'type',
  // Children are sorted along their parent's stack axis when the file stores them out of order
  // (their own places along it are read from the file then: rarely, and a large part of a record).
  'stackMode',
  // Whether a frame is a component set or a group.
  'isStateGroup',
  'componentPropDefs',
  'pluginData',
  'resizeToFit',
  // What instances fill with (their symbol alone: `symbolIdReader`), and the records kept for
  // filling them on pages built later.
  'symbolData',
  'overrideKey',
  'styleType',
  'key',
  'styleIdForFill',
  'styleIdForStrokeFill',
  'styleIdForEffect',
  'styleIdForGrid',
  'styleIdForText',
])

/** Layer types whose records opening reads no more of than their outline. */
const OUTLINED_TYPES: ReadonlySet<unknown> = new Set([
  'FRAME',
  'GROUP',
  'SECTION',
  'RECTANGLE',
  'ROUNDED_RECTANGLE',
  'ELLIPSE',
  'LINE',
  'STAR',
  'REGULAR_POLYGON',
  'VECTOR',
  'TEXT',
  'BOOLEAN_OPERATION',
  'INSTANCE',
  'SYMBOL',
])

/** Records read whole whatever their type: styles, library assets and what names a style are read past their outline. */
function readWhole(change: NodeChange): boolean {
  return !OUTLINED_TYPES.has(change.type) || change.styleType !== undefined || change.key !== undefined || namesSharedStyle(change)
}

type ValueReader = (bb: FigByteBuffer) => unknown
type CodecFunctions = Record<string, unknown>

const byteIndex = (bb: FigByteBuffer) => bb as unknown as { _index: number }

function singleReader(type: string, definitions: Map<string, Definition>, codec: CodecFunctions): ValueReader {
  switch (type) {
    case 'bool':
      return (bb) => !!bb.readByte()
    case 'byte':
      return (bb) => bb.readByte()
    case 'int':
      return (bb) => bb.readVarInt()
    case 'uint':
      return (bb) => bb.readVarUint()
    case 'float':
      return (bb) => bb.readVarFloat()
    case 'string':
      return (bb) => bb.readString()
    case 'int64':
      return (bb) => bb.readVarInt64()
    case 'uint64':
      return (bb) => bb.readVarUint64()
  }
  if (definitions.get(type)?.kind === 'ENUM') {
    const names = codec[type] as Record<number, string>
    return (bb) => names[bb.readVarUint()]
  }
  const decode = codec[`decode${type}`]
  if (typeof decode !== 'function') throw new Error(`The document's schema cannot read ${type} values`)
  return (bb) => decode.call(codec, bb)
}

/** Reads a field's value as kiwi's decoder does. */
function valueReader(field: Field, definitions: Map<string, Definition>, codec: CodecFunctions): ValueReader {
  const one = singleReader(field.type ?? 'uint', definitions, codec)
  if (!field.isArray) return one
  if (field.type === 'byte') return (bb) => bb.readByteArray()
  return (bb) => {
    const length = bb.readVarUint()
    const values = new Array<unknown>(length)
    for (let i = 0; i < length; i++) values[i] = one(bb)
    return values
  }
}

interface FieldReader {
  name: string
  read: ValueReader
}

/** Readers of a record's fields by id, for the fields `wanted` names. */
function fieldReaders(definition: Definition, definitions: Map<string, Definition>, codec: CodecFunctions, wanted: (name: string) => boolean): Map<number, FieldReader> {
  const readers = new Map<number, FieldReader>()
  for (const field of definition.fields) {
    if (!field.isDeprecated && wanted(field.name)) readers.set(field.value, { name: field.name, read: valueReader(field, definitions, codec) })
  }
  return readers
}

/**
 * Reads an instance's symbol data as its symbol id alone, passing over its overrides (often most of
 * an instance's record); null when the schema's symbol data is not a message holding a `symbolID`
 * record. `inner` walks over the rest with a count of its own: the limits walk has passed it already.
 */
function symbolIdReader(field: Field, definitions: Map<string, Definition>, codec: CodecFunctions, inner: KiwiWireReader): ValueReader | null {
  const plan = inner.record(field.type ?? '')
  const idField = plan?.message ? plan.fields.find((candidate) => candidate.name === 'symbolID') : undefined
  if (field.isArray || !plan || !idField || idField.isArray || !idField.record) return null
  const readId = singleReader(idField.type, definitions, codec)
  return (bb) => {
    const at = byteIndex(bb)
    inner.offset = at._index
    const value: Record<string, unknown> = {}
    for (let id = inner.readVarUint(); id !== 0; id = inner.readVarUint()) {
      const passed = inner.fieldById(plan, id)
      if (passed !== idField) {
        inner.skip(passed, 0)
        continue
      }
      at._index = inner.offset
      value.symbolID = readId(bb)
      inner.offset = at._index
    }
    at._index = inner.offset
    return value
  }
}

/** A message read with its node records in outline. */
export interface OutlinedMessage {
  nodeChanges: NodeChange[]
  blobs: unknown
  /** Where the walk found the node list. */
  list: NodeListBounds
  /** Reads every record still in outline whole, in place. */
  completeAll(): void
  /** A field of the record at a place in the node list, as a whole read gives it. */
  wholeField(place: number, field: string): unknown
}

/** What a reader of a document opened with records in outline may ask of them. */
export interface OutlineAccess {
  /** Reads every record still in outline whole, in place, as opening makes them. */
  completeAll(): void
  wholeField(place: number, field: string): unknown
}

/**
 * Walks a message as `skipMessageFindingNodeRecords` does (holding it to the decode limits) and
 * reads it as kiwi's decoder would, but with node records in outline where opening reads no more of
 * them: each outline field is read once the walk has passed it. The blobs are the only other field
 * read.
 */
export function readOutlinedMessage(data: Uint8Array, schema: Schema, codec: KiwiCodec, walk: KiwiWireReader): OutlinedMessage {
  const definitions = new Map(schema.definitions.map((definition) => [definition.name, definition]))
  const functions = codec as unknown as CodecFunctions
  const message = walk.record('Message') as RecordPlan
  const nodeList = message.fields.find((field) => field.name === 'nodeChanges')
  const recordPlan = walk.nodeChangeRecord()
  const messageDefinition = definitions.get('Message')
  const recordDefinition = recordPlan && definitions.get(recordPlan.name)
  if (!nodeList || !recordPlan?.message || !messageDefinition || !recordDefinition) {
    throw new Error('The document holds no node list of messages')
  }
  const decodeWhole = singleReader(recordPlan.name, definitions, functions)
  const outlineReaders = fieldReaders(recordDefinition, definitions, functions, (name) => OUTLINE_FIELDS.has(name))
  const symbolData = recordDefinition.fields.find((field) => field.name === 'symbolData' && !field.isDeprecated)
  const readSymbolId = symbolData && symbolIdReader(symbolData, definitions, functions, new KiwiWireReader(data, schema))
  if (symbolData && readSymbolId) outlineReaders.set(symbolData.value, { name: symbolData.name, read: readSymbolId })
  const wanted: boolean[] = []
  for (const id of outlineReaders.keys()) wanted[id] = true
  const messageReaders = fieldReaders(messageDefinition, definitions, functions, (name) => name === 'blobs')
  const bb = new FigByteBuffer(data)
  const at = byteIndex(bb)

  let outlines: NodeChange[] = []
  let change: Record<string, unknown> = {}
  const read = (id: number, start: number) => {
    const reader = outlineReaders.get(id)!
    at._index = start
    change[reader.name] = reader.read(bb)
  }
  const list = walk.skipMessageFindingNodeRecords(message, (record, place) => {
    // A list given twice counts as its last.
    if (place === 0) outlines = []
    change = {}
    walk.skipMessageRecordNoting(record, 1, wanted, read)
    outlines.push(change as NodeChange)
  })
  if (!list) throw new Error('The document holds no node list')

  let blobs: unknown
  at._index = 0
  for (let id = bb.readVarUint(); id !== 0; id = bb.readVarUint()) {
    const reader = messageReaders.get(id)
    if (reader) blobs = reader.read(bb)
    else if (id === nodeList.id && at._index === list.start) at._index = list.end
    else {
      // Passed with the walk, which knows every type's extent.
      walk.offset = at._index
      walk.skip(walk.fieldById(message, id), 1)
      at._index = walk.offset
    }
  }

  const { records } = list
  const count = records.length / 2
  const nodeChanges = outlines
  const outlined = new Uint8Array(count)
  const readAt = (place: number) => {
    at._index = records[2 * place]!
    return decodeWhole(bb) as NodeChange
  }
  const seen = new RecordGuidIndex()
  for (let place = 0; place < count; place++) {
    const outline = nodeChanges[place]!
    const guid = outline.guid
    const numbered = typeof guid?.sessionID === 'number' && typeof guid.localID === 'number'
    // A GUID stored twice: opening takes one of them, and both travel as read.
    const earlier = numbered ? seen.findIds(guid.sessionID, guid.localID) : -1
    if (numbered) seen.set(guid.sessionID, guid.localID, place)
    if (earlier >= 0 && outlined[earlier]) {
      nodeChanges[earlier] = readAt(earlier)
      outlined[earlier] = 0
    }
    if (!numbered || earlier >= 0 || readWhole(outline)) nodeChanges[place] = readAt(place)
    else outlined[place] = 1
  }

  const completeAll = () => {
    for (let place = 0; place < count; place++) {
      if (!outlined[place]) continue
      Object.assign(nodeChanges[place]!, readAt(place))
      outlined[place] = 0
    }
  }
  const wholeField = (place: number, field: string) => (outlined[place] ? readAt(place) : nodeChanges[place])?.[field]
  return { nodeChanges, blobs, list, completeAll, wholeField }
}
