// Mutations of kiwi data guided by its schema: counts that lie, fields moved, repeated, dropped or
// read as another field, records repeated or swapped, strings with odd UTF-8, bytes changed inside
// one value, data cut at a value boundary.
import { ByteBuffer, type Schema } from 'kiwi-schema'
import { kiwiSpans, type Span } from './kiwi-spans'
import { MAX_INPUT, mutateBytes } from './mutate-bytes'
import type { Random } from './random'

const COUNTS = [0, 1, 2, 127, 128, 0xffff, 1_000_000, 0x7fffffff, 0xffffffff]
const ODD_UTF8 = [[0xc0, 0x80], [0xc2, 0x00], [0xe0, 0x80, 0x80], [0xf4, 0x8f, 0xbf, 0xbf], [0xed, 0xa0, 0x80], [0xff], [0xf8]]

function varuint(value: number): Uint8Array {
  const buffer = new ByteBuffer()
  buffer.writeVarUint(value)
  return buffer.toUint8Array()
}

function readVarUint(data: Uint8Array, span: Span): number {
  let value = 0
  for (let i = span.start, shift = 0; i < span.end; i++, shift += 7) value |= ((data[i] as number) & 127) << shift
  return value >>> 0
}

function splice(data: Uint8Array, start: number, end: number, ...inserted: Uint8Array[]): Uint8Array {
  const length = start + inserted.reduce((sum, part) => sum + part.length, 0) + data.length - end
  if (length > MAX_INPUT) return data
  const out = new Uint8Array(length)
  out.set(data.subarray(0, start))
  let offset = start
  for (const part of inserted) {
    out.set(part, offset)
    offset += part.length
  }
  out.set(data.subarray(end), offset)
  return out
}

const ofKind = (spans: Span[], kind: Span['kind']) => spans.filter((span) => span.kind === kind)

/** One schema-guided change to the data; null when the data does not read by the schema. */
export function mutateKiwiData(schema: Schema, data: Uint8Array, random: Random): Uint8Array | null {
  const spans = kiwiSpans(schema, data)
  if (!spans || spans.length === 0) return null
  const counts = ofKind(spans, 'count')
  const fields = ofKind(spans, 'field')
  const strings = ofKind(spans, 'string')
  const elements = spans.filter((span) => span.countSpan)
  const messages = spans.filter((span) => span.kind === 'record' && span.record?.message)
  switch (random.int(9)) {
    case 0: {
      if (counts.length === 0) return null
      const span = random.pick(counts)
      const count = readVarUint(data, span)
      const next = random.chance(0.5) ? random.pick(COUNTS) : Math.max(0, count + random.int(5) - 2)
      return splice(data, span.start, span.end, varuint(next))
    }
    case 1: {
      if (fields.length === 0) return null
      // The value is then read as another field of the record (or as none).
      const span = random.pick(fields)
      const id = random.chance(0.9) ? random.pick(span.record!.fields).id : random.int(4096)
      let idEnd = span.start
      while ((data[idEnd++] as number) & 128);
      return splice(data, span.start, idEnd, varuint(id))
    }
    case 2: {
      if (fields.length === 0) return null
      const span = random.pick(fields)
      return splice(data, span.start, span.end)
    }
    case 3: {
      // A field repeated, or copied into another message record of the same type.
      if (fields.length === 0) return null
      const span = random.pick(fields)
      const targets = messages.filter((record) => record.record === span.record)
      const at = random.chance(0.5) || targets.length === 0 ? span.end : random.pick(targets).end - 1
      const copies = Array.from({ length: 1 + random.size(8) }, () => data.subarray(span.start, span.end))
      return splice(data, at, at, ...copies)
    }
    case 4: {
      // A record of a list repeated, with the list's count raised to match.
      if (elements.length === 0) return null
      const span = random.pick(elements)
      const copies = random.size(20_000)
      if (copies * (span.end - span.start) > MAX_INPUT) return null
      const grown = splice(data, span.end, span.end, ...Array.from({ length: copies }, () => data.subarray(span.start, span.end)))
      const countSpan = span.countSpan!
      return splice(grown, countSpan.start, countSpan.end, varuint(readVarUint(data, countSpan) + copies))
    }
    case 5: {
      // Two records of one list swap places: children before parents, pages after their contents.
      const span = random.pick(elements.length > 0 ? elements : spans)
      const siblings = elements.filter((other) => other.countSpan === span.countSpan && other.end <= span.start)
      if (siblings.length === 0) return null
      const other = random.pick(siblings)
      return splice(
        data,
        other.start,
        span.end,
        data.subarray(span.start, span.end),
        data.subarray(other.end, span.start),
        data.subarray(other.start, other.end),
      )
    }
    case 6: {
      if (strings.length === 0) return null
      const span = random.pick(strings)
      const at = span.start + random.int(span.end - span.start)
      return splice(data, at, at, Uint8Array.from(random.pick(ODD_UTF8)))
    }
    case 7: {
      const span = random.pick(spans)
      return splice(data, span.start, span.end, mutateBytes(data.slice(span.start, span.end), random))
    }
    default: {
      const span = random.pick(spans)
      return data.slice(0, random.chance(0.5) ? span.start : span.end)
    }
  }
}
