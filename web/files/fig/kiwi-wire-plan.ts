import type { Definition, Schema } from 'kiwi-schema'

// A decoded schema turned into tables for walking wire data: how many bytes each value takes is
// decided by a number, not by comparing type names, because the walk runs over every document opened.

/** bool, byte: one byte. */
export const WIRE_BYTE = 0
/** int, uint and enums: a varint of up to 5 bytes. */
export const WIRE_VARINT = 1
/** float: one zero byte, or four. */
export const WIRE_FLOAT = 2
/** string: UTF-8 up to a code point of zero. */
export const WIRE_STRING = 3
/** int64, uint64: a varint of up to 9 bytes. */
export const WIRE_VARINT64 = 4
/** A struct or message. */
export const WIRE_RECORD = 5

const NATIVE_WIRE = new Map([
  ['bool', WIRE_BYTE],
  ['byte', WIRE_BYTE],
  ['int', WIRE_VARINT],
  ['uint', WIRE_VARINT],
  ['float', WIRE_FLOAT],
  ['string', WIRE_STRING],
  ['int64', WIRE_VARINT64],
  ['uint64', WIRE_VARINT64],
])

/** Message field ids below this are looked up in a list; larger ones in a map. */
const LISTED_IDS = 4096

export interface FieldPlan {
  name: string
  /** The field's id in a message. */
  id: number
  type: string
  isArray: boolean
  wire: number
  /** `wire` for a single value that is not a record, else -1: the fields a walk passes without a frame. */
  plain: number
  /** A byte array: read as one block, not element by element. */
  bytes: boolean
  record: RecordPlan | null
}

export interface RecordPlan {
  name: string
  message: boolean
  /** Struct fields in wire order. */
  fields: FieldPlan[]
  /** Message fields by id, for ids below `LISTED_IDS`; the rest are in `farIds`. */
  byId: (FieldPlan | undefined)[]
  farIds: Map<number, FieldPlan> | null
}

export interface KiwiWirePlan {
  records: Map<string, RecordPlan>
  enums: Map<string, Definition>
}

/** Tables for every struct and message of a schema; a field of an undefined type is refused. */
export function planKiwiSchema(schema: Schema): KiwiWirePlan {
  const records = new Map<string, RecordPlan>()
  const enums = new Map<string, Definition>()
  for (const definition of schema.definitions) {
    if (definition.kind === 'ENUM') enums.set(definition.name, definition)
    else records.set(definition.name, { name: definition.name, message: definition.kind === 'MESSAGE', fields: [], byId: [], farIds: null })
  }
  for (const definition of schema.definitions) {
    const record = records.get(definition.name)
    if (!record) continue
    for (const field of definition.fields) {
      const type = field.type ?? 'uint'
      const target = records.get(type) ?? null
      const wire = target ? WIRE_RECORD : enums.has(type) ? WIRE_VARINT : NATIVE_WIRE.get(type)
      if (wire === undefined) throw new Error(`Invalid Kiwi field type: ${type}`)
      const plan: FieldPlan = {
        name: field.name,
        id: field.value,
        type,
        isArray: field.isArray,
        wire,
        plain: field.isArray || target ? -1 : wire,
        bytes: field.isArray && type === 'byte',
        record: target,
      }
      record.fields.push(plan)
      if (field.value < LISTED_IDS) record.byId[field.value] = plan
      else (record.farIds ??= new Map()).set(field.value, plan)
    }
  }
  return { records, enums }
}
