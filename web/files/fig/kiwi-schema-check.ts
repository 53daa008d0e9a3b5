import type { Definition, Schema } from 'kiwi-schema'

// kiwi turns a schema into JavaScript source and runs it, so a schema read from a file must hold
// nothing but plain names and well-formed definitions before it reaches the compiler.

const IDENTIFIER = /^[A-Za-z_][A-Za-z0-9_]*$/
const NATIVE_TYPES = new Set(['bool', 'byte', 'int', 'uint', 'float', 'string', 'int64', 'uint64'])
const KINDS = new Set(['ENUM', 'STRUCT', 'MESSAGE'])
const MAX_DEFINITIONS = 20_000
const MAX_FIELDS = 20_000
/** All fields together (a real .fig schema has about 3,500): compiling costs about 1 s per 100,000. */
const MAX_ALL_FIELDS = 100_000

export function invalidSchemaError(reason: string): Error {
  return new Error(`Invalid kiwi schema: ${reason}`)
}

function fail(reason: string): never {
  throw invalidSchemaError(reason)
}

/** Object keys the generated code would read through the prototype chain instead of its own tables. */
function isPlainName(name: unknown): name is string {
  return typeof name === 'string' && IDENTIFIER.test(name) && !(name in Object.prototype) && name !== 'ByteBuffer'
}

function checkFieldsUnique(definition: Definition) {
  const names = new Set<string>()
  const values = new Set<number>()
  for (const field of definition.fields) {
    if (names.has(field.name)) throw new Error(`The field ${field.name} is defined twice in ${definition.name}`)
    names.add(field.name)
    // kiwi's decoder reads a repeated message id as the first of its fields; a walk of the data must not guess.
    if (definition.kind !== 'STRUCT') {
      const what = definition.kind === 'ENUM' ? 'enum value' : 'field id'
      if (values.has(field.value)) throw new Error(`The ${what} ${field.value} is used twice in ${definition.name}`)
      values.add(field.value)
    }
  }
}

/**
 * A struct must use at least one byte on the wire: an array of an empty struct would make the
 * decoder loop over a count read from the file without consuming input. Recursive structs are refused
 * for the same reason (the decoder would recurse without end).
 */
function checkStructWidths(byName: Map<string, Definition>) {
  const width = new Map<string, number>()
  const visiting = new Set<string>()
  const measure = (definition: Definition): number => {
    const known = width.get(definition.name)
    if (known !== undefined) return known
    if (definition.kind !== 'STRUCT') return 1
    if (visiting.has(definition.name)) fail(`the struct ${definition.name} contains itself`)
    visiting.add(definition.name)
    let total = 0
    for (const field of definition.fields) {
      const target = field.type === null ? undefined : byName.get(field.type)
      total += field.isArray || !target ? 1 : measure(target)
    }
    visiting.delete(definition.name)
    width.set(definition.name, total)
    if (total === 0) fail(`the struct ${definition.name} has no fields`)
    return total
  }
  for (const definition of byName.values()) measure(definition)
}

export function checkKiwiSchema(schema: Schema): void {
  if (schema.package !== null) fail('a package name is not accepted')
  if (schema.definitions.length > MAX_DEFINITIONS) fail('too many definitions')
  if (schema.definitions.reduce((sum, definition) => sum + definition.fields.length, 0) > MAX_ALL_FIELDS) fail('too many fields')
  const byName = new Map<string, Definition>()
  for (const definition of schema.definitions) {
    if (!isPlainName(definition.name)) fail(`bad definition name ${JSON.stringify(definition.name)}`)
    if (NATIVE_TYPES.has(definition.name) || byName.has(definition.name)) {
      fail(`the type ${definition.name} is defined twice`)
    }
    if (!KINDS.has(definition.kind)) fail(`bad kind for ${definition.name}`)
    if (definition.fields.length > MAX_FIELDS) fail(`too many fields in ${definition.name}`)
    byName.set(definition.name, definition)
  }
  for (const definition of schema.definitions) {
    // The compiled schema keeps enum tables and record decoders in one object, the latter as `decode<Name>`.
    const coded = byName.get(/^(?:de|en)code(.+)$/.exec(definition.name)?.[1] ?? '')
    if (definition.kind === 'ENUM' && coded && coded.kind !== 'ENUM') {
      fail(`the enum ${definition.name} takes the name of the coder of ${coded.name}`)
    }
    for (const field of definition.fields) {
      if (!isPlainName(field.name)) fail(`bad field name ${JSON.stringify(field.name)} in ${definition.name}`)
      if (!Number.isSafeInteger(field.value) || field.value < 0) {
        fail(`bad id for field ${field.name} in ${definition.name}`)
      }
      if (definition.kind === 'ENUM') continue
      if (field.type === null || !(NATIVE_TYPES.has(field.type) || byName.has(field.type))) {
        fail(`unknown type for field ${field.name} in ${definition.name}`)
      }
    }
    checkFieldsUnique(definition)
  }
  checkStructWidths(byName)
}
