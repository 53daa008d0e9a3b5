import type { Definition, Schema } from 'kiwi-schema'
import {
  planKiwiSchema,
  WIRE_BYTE,
  WIRE_FLOAT,
  WIRE_STRING,
  WIRE_VARINT,
  type FieldPlan,
  type KiwiWirePlan,
  type RecordPlan,
} from './kiwi-wire-plan'
import { damagedError, FIG_DECODE_LIMITS, tooDeepError, tooManyError } from './read-limits'

// Read once: under a module runner an imported binding costs a lookup on every use in the walk.
const BYTE = WIRE_BYTE
const VARINT = WIRE_VARINT
const FLOAT = WIRE_FLOAT
const STRING = WIRE_STRING
const LIMITS = { ...FIG_DECODE_LIMITS }
const STACK_SIZE = 2 * LIMITS.depth + 2
const UTF8 = new TextDecoder('utf-8', { ignoreBOM: true })

export function sequenceLength(lead: number): number {
  return lead < 192 ? 1 : lead < 224 ? 2 : lead < 240 ? 3 : 4
}

/**
 * Where the code point that ends a string starts, or -1 when it never ends. kiwi's decoder takes
 * UTF-8 sequences whole, so a zero byte inside one does not end the string, and a zero code point
 * does however it is spelt.
 */
export function stringEnd(bytes: Uint8Array, offset: number): number {
  const end = bytes.length
  while (offset < end) {
    const lead = bytes[offset] as number
    if (lead < 192) {
      if (lead === 0) return offset
      offset++
      continue
    }
    const length = sequenceLength(lead)
    if (offset + length > end) return -1
    let bits = lead & (length === 2 ? 31 : length === 3 ? 15 : 7)
    for (let i = 1; i < length; i++) bits |= (bytes[offset + i] as number) & 63
    if (bits === 0) return offset
    offset += length
  }
  return -1
}

/**
 * Where a value that is not a record ends, as kiwi's decoder reads it: past the end of `bytes` when
 * the value runs over (a read past the end gives undefined, which ends each loop).
 */
function valueEnd(bytes: Uint8Array, offset: number, wire: number): number {
  switch (wire) {
    case BYTE:
      return offset + 1
    case VARINT: {
      let count = 1
      while ((bytes[offset++] as number) >= 128 && count++ < 5);
      return offset
    }
    case FLOAT:
      return bytes[offset] === 0 ? offset + 1 : offset + 4
    case STRING: {
      const end = stringEnd(bytes, offset)
      return end < 0 ? bytes.length + 1 : end + sequenceLength(bytes[end] as number)
    }
    default: {
      let count = 1
      while ((bytes[offset++] as number) >= 128 && count++ < 9);
      return offset
    }
  }
}

/**
 * What walking the data found so far; decoding the same bytes builds exactly this much. Node records
 * are those of the type the message's `nodeChanges` lists, whatever the schema names it.
 */
export interface KiwiTally {
  nodeRecords: number
  blobs: number
  arrayElements: number
  deepest: number
}

/** Where a walk found the message's node list: the list itself and each of its records. */
export interface NodeListBounds {
  /** Offsets of the list (at its count) and of its end. */
  start: number
  end: number
  /** Start and end offset of the i-th record at 2i and 2i + 1. */
  records: Uint32Array
}

/**
 * Reads kiwi wire data by a decoded schema without compiling it, so that parts of a message can be
 * skipped, picked out or counted cheaply. Skipping keeps its own stack instead of recursing, counts
 * what it passes against the decode limits and consumes exactly the bytes kiwi's decoder would.
 */
export class KiwiWireReader {
  offset = 0
  readonly tally: KiwiTally = { nodeRecords: 0, blobs: 0, arrayElements: 0, deepest: 0 }
  private readonly plan: KiwiWirePlan
  private readonly nodeRecord: RecordPlan | undefined
  private readonly blobsField: FieldPlan | undefined
  private readonly enumNames = new Map<string, Map<number, string>>()
  // The walk's stack: a record being read (with its next struct field), or the elements of an array of
  // records still to come. Every array frame sits under a record frame, so the depth limit bounds it.
  private readonly stackRecord: (RecordPlan | null)[] = new Array(STACK_SIZE).fill(null)
  private readonly stackCount = new Int32Array(STACK_SIZE)
  private readonly stackIsArray = new Uint8Array(STACK_SIZE)
  private height = 0
  private depth = 0

  constructor(
    private readonly bytes: Uint8Array,
    schema: Schema,
  ) {
    this.plan = planKiwiSchema(schema)
    const message = this.plan.records.get('Message')
    this.nodeRecord = message?.fields.find((field) => field.name === 'nodeChanges')?.record ?? undefined
    this.blobsField = message?.fields.find((field) => field.name === 'blobs')
  }

  record(name: string): RecordPlan | undefined {
    return this.plan.records.get(name)
  }

  /** The record type of the message's node list, whatever the schema names it. */
  nodeChangeRecord(): RecordPlan | undefined {
    return this.nodeRecord
  }

  private endsEarly(): Error {
    return damagedError(`its data ends in the middle of a value (${this.bytes.length} bytes)`)
  }

  private need(count: number) {
    if (count > this.bytes.length - this.offset) throw this.endsEarly()
  }

  readByte(): number {
    this.need(1)
    return this.bytes[this.offset++] as number
  }

  /** Up to five bytes, as kiwi reads them. */
  readVarUint(): number {
    const bytes = this.bytes
    let offset = this.offset
    let result = 0
    for (let shift = 0; shift < 35; shift += 7) {
      if (offset >= bytes.length) throw this.endsEarly()
      const byte = bytes[offset++] as number
      result |= (byte & 127) << shift
      if (byte < 128) break
    }
    this.offset = offset
    return result >>> 0
  }

  readString(): string {
    const start = this.offset
    const end = stringEnd(this.bytes, start)
    if (end < 0) throw this.endsEarly()
    this.offset = end + sequenceLength(this.bytes[end] as number)
    return UTF8.decode(this.bytes.subarray(start, end))
  }

  fieldById(record: RecordPlan, id: number): FieldPlan {
    const field = record.byId[id] ?? record.farIds?.get(id)
    if (!field) throw damagedError(`field ${id} is not defined for ${record.name} (at byte ${this.offset})`)
    return field
  }

  enumName(type: string, value: number): string | null {
    let names = this.enumNames.get(type)
    if (!names) {
      const definition: Definition | undefined = this.plan.enums.get(type)
      names = new Map(definition?.fields.map((field) => [field.value, field.name]))
      this.enumNames.set(type, names)
    }
    return names.get(value) ?? null
  }

  /** Reads one value of a field; structs and messages come back as plain records, arrays are skipped. */
  read(field: FieldPlan, depth = 0): unknown {
    if (field.isArray) {
      this.skip(field, depth)
      return undefined
    }
    switch (field.type) {
      case 'bool':
        return this.readByte() !== 0
      case 'byte':
        return this.readByte()
      case 'uint':
        return this.readVarUint()
      case 'string':
        return this.readString()
    }
    const record = field.record
    if (!record) {
      this.skip(field, depth)
      return undefined
    }
    if (depth >= LIMITS.depth) throw tooDeepError(LIMITS.depth)
    const value: Record<string, unknown> = Object.create(null)
    if (!record.message) {
      for (const inner of record.fields) value[inner.name] = this.read(inner, depth + 1)
      return value
    }
    for (let id = this.readVarUint(); id !== 0; id = this.readVarUint()) {
      const inner = this.fieldById(record, id)
      value[inner.name] = this.read(inner, depth + 1)
    }
    return value
  }

  /** Skips one value (or array) of a field, `depth` records deep, counting what it passes. */
  skip(field: FieldPlan, depth = 0): void {
    if (field.isArray) {
      this.startWalk(depth)
      if (this.skipArray(field)) this.walk()
    } else if (field.record) this.skipRecord(field.record, depth)
    else this.skipValue(field.wire)
  }

  /** Skips one record, `depth` records deep, counting what it passes. */
  skipRecord(record: RecordPlan, depth = 0): void {
    this.startWalk(depth)
    this.enter(record)
    this.walk()
  }

  /**
   * Skips a message as `skipRecord` does, and answers where its node list lies and where each of its
   * records does, as kiwi's decoder reads them (a list given twice counts as its last). Null when the
   * message holds no node list.
   */
  skipMessageFindingNodeRecords(message: RecordPlan, walkNodeRecord: (record: RecordPlan, place: number) => void = (record) => this.skipRecord(record, 1)): NodeListBounds | null {
    if (!message.message) {
      this.skipRecord(message)
      return null
    }
    // The message's own frame, as `enter` counts it; its fields are walked here one by one.
    this.startWalk(0)
    if (this.tally.deepest < 1) this.tally.deepest = 1
    let list: NodeListBounds | null = null
    for (let id = this.readVarUint(); id !== 0; id = this.readVarUint()) {
      const field = this.fieldById(message, id)
      const record = field.record
      if (field.name !== 'nodeChanges' || !field.isArray || !record || record !== this.nodeRecord) {
        this.skip(field, 1)
        continue
      }
      const start = this.offset
      const count = this.readVarUint()
      this.countElements(field, count, start)
      const records = new Uint32Array(count * 2)
      for (let i = 0; i < count; i++) {
        records[2 * i] = this.offset
        walkNodeRecord(record, i)
        records[2 * i + 1] = this.offset
      }
      list = { start, end: this.offset, records }
    }
    return list
  }

  /**
   * Skips one message record as `skipRecord` does, and tells `passed` where each field that `wanted`
   * marks by id started, once the walk is past it.
   */
  skipMessageRecordNoting(record: RecordPlan, depth: number, wanted: readonly boolean[], passed: (id: number, start: number) => void): void {
    this.startWalk(depth)
    this.count(record)
    const inner = this.depth
    for (let id = this.readVarUint(); id !== 0; id = this.readVarUint()) {
      const field = this.fieldById(record, id)
      const start = this.offset
      if (field.plain >= 0) this.skipValue(field.plain)
      else this.skip(field, inner)
      if (wanted[id]) passed(id, start)
    }
    this.depth = inner - 1
  }

  private startWalk(depth: number) {
    // A walk that failed part-way may have left frames behind.
    this.height = 0
    this.depth = depth
  }

  /** Passes records until the stack is empty; fields that are not records are passed without leaving the frame. */
  private walk() {
    const records = this.stackRecord
    const counts = this.stackCount
    const arrays = this.stackIsArray
    while (this.height > 0) {
      const top = this.height - 1
      const record = records[top] as RecordPlan
      if (arrays[top]) {
        const left = counts[top] as number
        if (left === 0) this.pop()
        else {
          counts[top] = left - 1
          this.enter(record)
        }
        continue
      }
      const bytes = this.bytes
      const message = record.message
      const fields = record.fields
      let offset = this.offset
      let next = counts[top] as number
      let opened = false
      for (;;) {
        let field: FieldPlan
        if (message) {
          let id = bytes[offset] as number
          if (id < 128) offset++
          else {
            this.offset = offset
            id = this.readVarUint()
            offset = this.offset
          }
          if (id === 0) break
          field = record.byId[id] ?? this.fieldById(record, id)
        } else {
          if (next === fields.length) break
          field = fields[next++] as FieldPlan
        }
        if (field.plain >= 0) {
          offset = valueEnd(bytes, offset, field.plain)
          if (offset > bytes.length) throw this.endsEarly()
          continue
        }
        this.offset = offset
        counts[top] = next
        if (this.skipField(field)) {
          opened = true
          break
        }
        offset = this.offset
      }
      if (!opened) {
        this.offset = offset
        this.leave()
      }
    }
  }

  /** Passes a field's value, or opens a frame for it and answers true. */
  private skipField(field: FieldPlan): boolean {
    if (field.isArray) return this.skipArray(field)
    if (field.record) {
      this.enter(field.record)
      return true
    }
    this.skipValue(field.wire)
    return false
  }

  private enter(record: RecordPlan) {
    this.count(record)
    this.push(record, 0, false)
  }

  /** One record deeper, counted against the limits. */
  private count(record: RecordPlan) {
    if (++this.depth > LIMITS.depth) throw tooDeepError(LIMITS.depth)
    if (this.depth > this.tally.deepest) this.tally.deepest = this.depth
    if (record === this.nodeRecord && ++this.tally.nodeRecords > LIMITS.nodeRecords) {
      throw tooManyError('node records', LIMITS.nodeRecords)
    }
  }

  private leave() {
    this.depth--
    this.pop()
  }

  private push(record: RecordPlan, count: number, isArray: boolean) {
    const top = this.height++
    this.stackRecord[top] = record
    this.stackCount[top] = count
    this.stackIsArray[top] = isArray ? 1 : 0
  }

  private pop() {
    this.height--
  }

  private skipArray(field: FieldPlan): boolean {
    const at = this.offset
    const count = this.readVarUint()
    if (field.bytes) {
      this.need(count)
      this.offset += count
      return false
    }
    this.countElements(field, count, at)
    if (field.record) {
      if (count === 0) return false
      this.push(field.record, count, true)
      return true
    }
    for (let i = 0; i < count; i++) this.skipValue(field.wire)
    return false
  }

  /** An array's count, held to the bytes left (every element takes at least one) and to the limits. */
  private countElements(field: FieldPlan, count: number, at: number) {
    const left = this.bytes.length - this.offset
    if (count > left) throw damagedError(`an array at byte ${at} claims ${count} elements but only ${left} bytes remain`)
    const tally = this.tally
    // Node records are counted as they are entered; a list that claims too many is refused at once.
    if (field.record === this.nodeRecord && tally.nodeRecords + count > LIMITS.nodeRecords) {
      throw tooManyError('node records', LIMITS.nodeRecords)
    }
    tally.arrayElements += count
    if (tally.arrayElements > LIMITS.arrayElements) {
      throw tooManyError('array elements', LIMITS.arrayElements)
    }
    if (field === this.blobsField && (tally.blobs += count) > LIMITS.blobs) {
      throw tooManyError('blobs', LIMITS.blobs)
    }
  }

  /** One value that is not a record. */
  private skipValue(wire: number) {
    const end = valueEnd(this.bytes, this.offset, wire)
    if (end > this.bytes.length) throw this.endsEarly()
    this.offset = end
  }
}
