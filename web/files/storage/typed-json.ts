// JSON for values with maps and bytes, as revisions are kept in a bucket. Decoding treats the
// text as outside input: records come back as null-prototype objects without keys that reach a
// prototype, maps as `Map`s.
import { decodeBase64, encodeBase64 } from '../../model/graph/nodes/base64'

const TYPE = '$zavezaDudoveType'
const MAP = 'zavezadudove/map'
const OBJECT = 'zavezadudove/object'
const UNSAFE_KEYS: ReadonlySet<string> = new Set(['__proto__', 'constructor', 'prototype'])

function toJsonValue(value: unknown): unknown {
  if (value instanceof Map) return { [TYPE]: MAP, entries: [...value].map(([key, entry]) => [toJsonValue(key), toJsonValue(entry)]) }
  if (value instanceof Uint8Array) return { $bytes: encodeBase64(value) }
  if (Array.isArray(value)) return value.map(toJsonValue)
  if (typeof value !== 'object' || value === null) return value
  const record: Record<string, unknown> = {}
  for (const [key, entry] of Object.entries(value)) record[key] = toJsonValue(entry)
  return Object.hasOwn(value, TYPE) ? { [TYPE]: OBJECT, value: record } : record
}

export function encodeTypedJson(value: unknown): string {
  return JSON.stringify(toJsonValue(value))
}

function fromJsonValue(value: unknown): unknown {
  if (Array.isArray(value)) return value.map(fromJsonValue)
  if (typeof value !== 'object' || value === null) return value
  const record = value as Record<string, unknown>
  if (record[TYPE] === MAP && Array.isArray(record.entries)) {
    const pairs = record.entries.filter((entry): entry is [unknown, unknown] => Array.isArray(entry) && entry.length === 2)
    return new Map(pairs.map(([key, entry]) => [fromJsonValue(key), fromJsonValue(entry)]))
  }
  if (record[TYPE] === OBJECT && typeof record.value === 'object' && record.value !== null) return plainRecord(record.value as Record<string, unknown>)
  if (typeof record.$bytes === 'string' && Object.keys(record).length === 1) return decodeBase64(record.$bytes)
  return plainRecord(record)
}

function plainRecord(record: Record<string, unknown>): Record<string, unknown> {
  const copy = Object.create(null) as Record<string, unknown>
  for (const key of Object.keys(record)) if (!UNSAFE_KEYS.has(key)) copy[key] = fromJsonValue(record[key])
  return copy
}

/** Decodes JSON text from outside; throws on text that is not JSON. */
export function decodeTypedJson(text: string): unknown {
  return fromJsonValue(JSON.parse(text))
}
