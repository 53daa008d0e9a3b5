// Mutations of a decoded kiwi schema: fields of another type or arity, definitions of another kind,
// clashing ids and names, names that reach object prototypes, definitions and fields removed or
// added (a record that holds itself). Definitions the data uses are picked more often.
import type { Definition, Schema } from 'kiwi-schema'
import type { Random } from './random'

const NATIVE = ['bool', 'byte', 'int', 'uint', 'float', 'string', 'int64', 'uint64']
const KINDS: Definition['kind'][] = ['ENUM', 'STRUCT', 'MESSAGE']
const ODD_NAMES = ['constructor', '__proto__', 'toString', 'hasOwnProperty', 'ByteBuffer', 'prototype', 'a b', '1x', '', 'Message', 'NodeChange', 'GUID']
const IMPORTANT = ['Message', 'NodeChange', 'GUID', 'ParentIndex', 'Paint', 'Color', 'Vector', 'Matrix', 'SymbolData', 'Blob', 'TextData', 'VectorData']

export function mutateSchema(original: Schema, random: Random, used: ReadonlySet<string>): Schema {
  const schema = structuredClone(original)
  const definitions = schema.definitions
  if (definitions.length === 0) return schema
  const favoured = definitions.filter((definition) => used.has(definition.name) || IMPORTANT.includes(definition.name))
  const pickDefinition = () => random.pick(favoured.length > 0 && random.chance(0.8) ? favoured : definitions)
  const definition = pickDefinition()
  const field = definition.fields.length > 0 ? random.pick(definition.fields) : null
  const anyType = () => (random.chance(0.3) ? random.pick(NATIVE) : pickDefinition().name)
  switch (random.int(8)) {
    case 0:
      if (field && definition.kind !== 'ENUM') field.type = anyType()
      break
    case 1:
      if (field) field.isArray = !field.isArray
      break
    case 2:
      definition.kind = random.pick(KINDS)
      for (const entry of definition.fields) entry.type = definition.kind === 'ENUM' ? null : (entry.type ?? 'uint')
      break
    case 3:
      if (field) field.value = random.chance(0.5) ? random.pick(definition.fields).value : random.pick([0, 2 ** 31, 2 ** 32 - 1, random.int(1000)])
      break
    case 4: {
      const target = field && random.chance(0.5) ? field : definition
      const other = pickDefinition().name
      target.name = random.chance(0.4) ? random.pick(ODD_NAMES) : random.chance(0.5) ? other : `${random.pick(['decode', 'encode'])}${other}`
      break
    }
    case 5:
      if (field && random.chance(0.7)) definition.fields.splice(definition.fields.indexOf(field), 1)
      else definitions.splice(definitions.indexOf(definition), 1)
      break
    case 6: {
      if (definition.kind === 'ENUM') break
      const value = 1 + Math.max(0, ...definition.fields.map((entry) => entry.value))
      const type = random.chance(0.5) ? definition.name : anyType()
      definition.fields.push({ name: `added${value}`, type, isArray: random.chance(0.5), isDeprecated: false, value, line: 0, column: 0 })
      break
    }
    default: {
      const other = pickDefinition()
      ;[definition.name, other.name] = [other.name, definition.name]
    }
  }
  return schema
}
