import type { Definition, Schema } from 'kiwi-schema'
import { FIG_SCHEMA } from './fig-schema'
import { invalidSchemaError } from './kiwi-schema-check'

// The importer reads the decoded records by the field names of the built-in schema. A document's
// schema may add definitions and fields, or name its types otherwise, but a field the importer reads
// must decode to the same kind of value: a record where it reads a record, a list where it reads a
// list, a number where it reads a number.

type Field = Definition['fields'][number]
type Definitions = Map<string, Definition>

const NATIVE_KINDS: Record<string, string> = {
  bool: 'boolean',
  byte: 'number',
  int: 'number',
  uint: 'number',
  float: 'number',
  string: 'string',
  int64: 'bigint',
  uint64: 'bigint',
}

let builtIn: Definitions | null = null

function definitionsOf(schema: Schema): Definitions {
  return new Map(schema.definitions.map((definition) => [definition.name, definition]))
}

/** What a field decodes to, in words: 'a record', 'a list of numbers', 'bytes', … */
function kindOf(field: Field, definitions: Definitions): string {
  const target = field.type === null ? undefined : definitions.get(field.type)
  const kind = target ? (target.kind === 'ENUM' ? 'enum value' : 'record') : (NATIVE_KINDS[field.type ?? ''] ?? 'unknown')
  if (!field.isArray) return `a ${kind}`
  return field.type === 'byte' ? 'bytes' : `a list of ${kind}s`
}

/** Refuses a schema (already through `checkKiwiSchema`) whose records do not decode the way the importer reads them. */
export function checkFigSchemaShape(schema: Schema): void {
  const ours = (builtIn ??= definitionsOf(FIG_SCHEMA))
  const theirs = definitionsOf(schema)
  const message = theirs.get('Message')
  if (!message?.fields.some((field) => field.name === 'nodeChanges')) {
    throw invalidSchemaError('it defines no Message with nodeChanges')
  }
  if (message.kind === 'ENUM') throw invalidSchemaError('Message is an enum where the importer reads a record')
  // Pairs of their record and ours read as it, from the message down; each pair is compared once.
  const pending: [Definition, Definition][] = [[message, ours.get('Message')!]]
  const compared = new Set<string>()
  while (pending.length > 0) {
    const [their, our] = pending.pop()!
    const key = `${their.name} ${our.name}`
    if (compared.has(key) || their.kind === 'ENUM' || our.kind === 'ENUM') continue
    compared.add(key)
    const ourFields = new Map(our.fields.map((field) => [field.name, field]))
    for (const field of their.fields) {
      const expected = ourFields.get(field.name)
      if (!expected) continue
      const kind = kindOf(field, theirs)
      const expectedKind = kindOf(expected, ours)
      if (kind !== expectedKind) {
        throw invalidSchemaError(`${their.name}.${field.name} holds ${kind} where the importer reads ${expectedKind}`)
      }
      const inner = theirs.get(field.type ?? '')
      if (inner) pending.push([inner, ours.get(expected.type!)!])
    }
  }
}
