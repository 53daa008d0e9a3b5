import type { Definition, Field, Schema } from 'kiwi-schema'
import { KiwiByteWriter } from './kiwi-byte-writer'
import { KeptRecord } from './kept-record'
import { checkKiwiSchema } from './kiwi-schema-check'
import type { KiwiMessage } from './kiwi-codec'
import type { Step } from '../../model/editor/pages/run-in-slices'

// kiwi-schema's generated encoder asks every record for each field of its message: for the .fig
// NodeChange (several hundred fields) asked of records of many shapes, that overflows V8's property
// caches and saving spent ~80 µs a node there. This encoder generates one function per struct or
// message writing through a KiwiByteWriter; its bytes equal the library's, and reading keeps using
// the library. Like the library it runs generated source, so it asks no more of the page than
// reading does; nothing of the schema reaches that source but JSON-quoted names and checked ids.

/** The write half of a kiwi codec. */
export interface KiwiEncoder {
  encodeMessage(message: KiwiMessage): Uint8Array
  /** The same bytes, written in steps of a few hundred records of a list each: a large document's list takes tens of milliseconds. */
  encodeMessageSteps(message: KiwiMessage): Generator<Step, Uint8Array, void>
}

type Encode = (message: unknown, writer: KiwiByteWriter) => void
type EncodeSteps = (message: unknown, writer: KiwiByteWriter) => Generator<Step, void, void>

/** Records of a list written between two steps of a stepwise encode. */
const RECORDS_PER_STEP = 256

const NATIVE_WRITES: Record<string, string> = {
  bool: 'w.byte(v)',
  byte: 'w.byte(v)',
  int: 'w.varInt(v)',
  uint: 'w.varUint(v)',
  float: 'w.varFloat(v)',
  string: 'w.string(v)',
  int64: 'w.varInt64(v)',
  uint64: 'w.varUint64(v)',
}

const quote = (text: string) => JSON.stringify(text)

/** kiwi's enum table: names to values and values back to names, looked up the way the library does. */
function enumTable(definition: Definition): Record<string, string | number> {
  const table: Record<string, string | number> = {}
  for (const field of definition.fields) {
    table[field.name] = field.value
    table[field.value] = field.name
  }
  return table
}

class SourceBuilder {
  readonly index = new Map<string, number>()
  readonly enums: Record<string, string | number>[] = []
  readonly orders: Map<string, number>[] = []
  private readonly enumIndex = new Map<string, number>()

  constructor(private readonly byName: Map<string, Definition>) {
    let next = 0
    for (const definition of byName.values()) {
      if (definition.kind === 'ENUM') {
        this.enumIndex.set(definition.name, this.enums.length)
        this.enums.push(enumTable(definition))
      } else this.index.set(definition.name, next++)
    }
  }

  /** Statements writing `v`, one value of the field's type. */
  private writeValue(field: Field): string {
    const type = field.type!
    const native = NATIVE_WRITES[type]
    if (native) return `${native};`
    const target = this.byName.get(type)!
    if (target.kind !== 'ENUM') return `e${this.index.get(type)}(v, w);`
    const message = quote(` for enum ${quote(type)}`)
    return (
      `t = E[${this.enumIndex.get(type)}][v]; ` +
      `if (t === undefined) throw new Error("Invalid value " + JSON.stringify(v) + ${message}); w.varUint(t);`
    )
  }

  /**
   * Statements writing `v` as the whole field: each value of an array, the bytes of a byte array. In
   * `steps`, a generator's body, an array of records yields every few of them.
   */
  private writeFieldValue(field: Field, steps = false): string {
    if (field.isArray && field.type === 'byte') return `w.byteArray(v, ${quote(field.name)});`
    if (!field.isArray) return this.writeValue(field)
    const pause = steps && this.byName.get(field.type!)?.kind !== 'ENUM' && !NATIVE_WRITES[field.type!] ? ` if (x % ${RECORDS_PER_STEP} === ${RECORDS_PER_STEP - 1}) yield;` : ''
    return `a = v; c = a.length; w.varUint(c); for (x = 0; x < c; x++) { v = a[x]; ${this.writeValue(field)}${pause} }`
  }

  /** A struct writes every field in order; all are required. */
  private struct(fields: Field[]): string[] {
    return fields.map((field) => {
      const missing = quote(`Missing required field ${quote(field.name)}`)
      return `  v = m[${quote(field.name)}];\n  if (v != null) { ${this.writeFieldValue(field)} } else throw new Error(${missing});`
    })
  }

  /**
   * A message writes the fields it holds in schema order, found by walking the record's keys: a
   * NodeChange holds a few dozen of its several hundred fields. Records are plain data, so their
   * enumerable keys are all the fields kiwi would find on them.
   */
  private message(definition: Definition, fields: Field[], steps = false): string[] {
    const order = new Map(fields.map((field, i) => [field.name, i]))
    const orderIndex = this.orders.push(order) - 1
    const cases = fields.map((field, i) => `      case ${i}: w.varUint(${field.value}); ${this.writeFieldValue(field, steps)} break;`)
    return [
      `  if (m == null) throw new Error("Cannot encode " + m + " as the message " + ${quote(definition.name)});`,
      '  if (m instanceof K) {',
      '    if (m.schema !== S) throw new Error("A kept record can only be written with the schema it was read with");',
      '    w.raw(m.data, m.start, m.end);',
      '    return;',
      '  }',
      `  var order = O[${orderIndex}], ps = [], vs = [], n = 0, k, p, j, i;`,
      '  for (k in m) {',
      '    p = order.get(k);',
      '    if (p === undefined) continue;',
      '    v = m[k];',
      '    if (v == null) continue;',
      '    for (j = n++; j > 0 && ps[j - 1] > p; j--) { ps[j] = ps[j - 1]; vs[j] = vs[j - 1]; }',
      '    ps[j] = p; vs[j] = v;',
      '  }',
      '  for (i = 0; i < n; i++) {',
      '    v = vs[i];',
      '    switch (ps[i]) {',
      ...cases,
      '    }',
      '  }',
      '  w.varUint(0);',
    ]
  }

  definition(definition: Definition): string {
    const fields = definition.fields.filter((field) => !field.isDeprecated)
    const body = definition.kind === 'MESSAGE' ? this.message(definition, fields) : this.struct(fields)
    return [`function e${this.index.get(definition.name)}(m, w) {`, '  var v, t, a, c, x;', ...body, '}'].join('\n')
  }

  /** The message's writer as a generator, named `s` and its index. */
  stepwiseMessage(definition: Definition): string {
    const fields = definition.fields.filter((field) => !field.isDeprecated)
    return [`function* s${this.index.get(definition.name)}(m, w) {`, '  var v, t, a, c, x;', ...this.message(definition, fields, true), '}'].join('\n')
  }
}

/**
 * Compiles kiwi's `encodeMessage` for a schema, checked first. Kept records read with the schema
 * chunk `keptSchema` (the same schema) are written as their own bytes.
 */
export function compileKiwiEncoder(schema: Schema, keptSchema: Uint8Array | null = null): KiwiEncoder {
  checkKiwiSchema(schema)
  const byName = new Map(schema.definitions.map((definition) => [definition.name, definition]))
  const root = byName.get('Message')
  if (!root || root.kind === 'ENUM') throw new Error('Invalid kiwi schema: it defines no Message')
  const source = new SourceBuilder(byName)
  const functions = schema.definitions.filter((definition) => definition.kind !== 'ENUM').map((d) => source.definition(d))
  functions.push(source.stepwiseMessage(root))
  const index = source.index.get('Message')
  const body = `"use strict";\n${functions.join('\n\n')}\nreturn [e${index}, s${index}];`
  const [encode, encodeSteps] = new Function('E', 'O', 'K', 'S', body)(source.enums, source.orders, KeptRecord, keptSchema) as [Encode, EncodeSteps]
  // A document is saved again and again at about the same size: each message starts with room for the last.
  let lastLength = 0
  const writer = () => new KiwiByteWriter(Math.max(1 << 16, lastLength + (lastLength >> 3)))
  const written = (into: KiwiByteWriter) => {
    const bytes = into.bytes()
    lastLength = bytes.length
    return bytes
  }
  return {
    encodeMessage(message) {
      const into = writer()
      encode(message, into)
      return written(into)
    },
    *encodeMessageSteps(message) {
      const into = writer()
      yield* encodeSteps(message, into)
      return written(into)
    },
  }
}
