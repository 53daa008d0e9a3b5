// Where the values of kiwi data lie, read by the data's own schema: the spans a mutation can count
// on (a record, a message field with its id, an array count, a string).
import type { Schema } from 'kiwi-schema'
import type { FieldPlan, RecordPlan } from '../../web/files/fig/kiwi-wire-plan'
import { KiwiWireReader } from '../../web/files/fig/kiwi-wire-reader'

export interface Span {
  kind: 'record' | 'field' | 'count' | 'string'
  start: number
  end: number
  /** The record a `record` span holds, or the one a `field` span belongs to. */
  record?: RecordPlan
  field?: FieldPlan
  /** For a record in an array: the span of the array's count. */
  countSpan?: Span
}

const MAX_SPANS = 20_000
const MAX_DEPTH = 8

/** The spans of a message, outermost record last; null when the data does not read by the schema. */
export function kiwiSpans(schema: Schema, data: Uint8Array): Span[] | null {
  const reader = new KiwiWireReader(data, schema)
  const message = reader.record('Message')
  if (!message) return null
  const spans: Span[] = []
  const visitRecord = (record: RecordPlan, depth: number, countSpan?: Span) => {
    const start = reader.offset
    if (record.message) {
      for (;;) {
        const idStart = reader.offset
        const id = reader.readVarUint()
        if (id === 0) break
        const field = reader.fieldById(record, id)
        visitValue(field, depth)
        spans.push({ kind: 'field', start: idStart, end: reader.offset, record, field })
      }
    } else {
      for (const field of record.fields) visitValue(field, depth)
    }
    spans.push({ kind: 'record', start, end: reader.offset, record, ...(countSpan ? { countSpan } : {}) })
  }
  const visitValue = (field: FieldPlan, depth: number) => {
    const start = reader.offset
    if (spans.length > MAX_SPANS || depth > MAX_DEPTH) {
      reader.skip(field)
    } else if (field.isArray) {
      const count = reader.readVarUint()
      const countSpan: Span = { kind: 'count', start, end: reader.offset, field }
      spans.push(countSpan)
      if (field.record) for (let i = 0; i < count; i++) visitRecord(field.record, depth + 1, countSpan)
      else {
        reader.offset = start
        reader.skip(field)
      }
    } else if (field.record) {
      visitRecord(field.record, depth + 1)
    } else {
      reader.skip(field)
      if (field.type === 'string') spans.push({ kind: 'string', start, end: reader.offset, field })
    }
  }
  try {
    visitRecord(message, 0)
  } catch {
    return null
  }
  return spans
}
