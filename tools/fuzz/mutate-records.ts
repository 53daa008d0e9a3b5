// Mutations of the decoded node records, encoded back with the file's own schema: the wire and the
// schema stay valid while the document does not (parent cycles, shared GUIDs, instances of themselves,
// pages inside frames, fields moved to nodes of another type, extreme numbers and strings).
import type { Schema } from 'kiwi-schema'
import { compileKiwiSchema, type KiwiCodec, type KiwiMessage } from '../../web/files/fig/kiwi-codec'
import type { Random } from './random'

type Values = Record<string, unknown>

const NUMBERS = [NaN, Infinity, -Infinity, -1, 0, 1e308, -1e308, 2 ** 31, -(2 ** 31), 2 ** 32, 1e-300, 0.5]
const codecs = new WeakMap<Schema, KiwiCodec | null>()

function codecOf(schema: Schema): KiwiCodec | null {
  if (!codecs.has(schema)) {
    try {
      codecs.set(schema, compileKiwiSchema(schema))
    } catch {
      codecs.set(schema, null)
    }
  }
  return codecs.get(schema) ?? null
}

function enumNames(schema: Schema, definitionName: string, fieldName: string): string[] {
  const type = schema.definitions.find((entry) => entry.name === definitionName)?.fields.find((entry) => entry.name === fieldName)?.type
  return schema.definitions.find((entry) => entry.name === type && entry.kind === 'ENUM')?.fields.map((entry) => entry.name) ?? []
}

const isValues = (value: unknown): value is Values => typeof value === 'object' && value !== null && !ArrayBuffer.isView(value)

/** A value of the same kind that is odd for a document. */
function oddValue(value: unknown, random: Random): unknown {
  if (typeof value === 'number') return random.pick(NUMBERS)
  if (typeof value === 'boolean') return !value
  if (typeof value === 'string') return random.pick(['', '\u0000', 'x'.repeat(1 + random.size(200_000)), '\uD800', '~'.repeat(64)])
  if (Array.isArray(value)) {
    if (value.length === 0 || random.chance(0.3)) return []
    return Array.from({ length: 1 + random.size(5000) }, () => structuredClone(random.pick(value)))
  }
  if (value instanceof Uint8Array) return Uint8Array.from({ length: random.size(256) }, () => random.int(256))
  return isValues(value) && random.chance(0.5) ? {} : value
}

/** Replaces one value somewhere inside a record, a few levels down at most. */
function replaceInside(record: Values, random: Random) {
  let target: Values = record
  for (let depth = 0; depth < 4; depth++) {
    const keys = Object.keys(target)
    if (keys.length === 0) return
    const key = random.pick(keys)
    const value = target[key]
    if (isValues(value) && random.chance(0.6)) {
      target = Array.isArray(value) ? (value.length > 0 ? (random.pick(value) as Values) : target) : value
      if (!isValues(target)) return
      continue
    }
    target[key] = random.chance(0.1) ? undefined : oddValue(value, random)
    return
  }
}

/** One change to the document's records; null when its data cannot be decoded and encoded again. */
export function mutateRecords(schema: Schema, data: Uint8Array, random: Random): Uint8Array | null {
  const codec = codecOf(schema)
  if (!codec) return null
  let message: KiwiMessage
  try {
    message = codec.decodeMessage(data)
  } catch {
    return null
  }
  const nodes = message.nodeChanges as Values[] | undefined
  if (!Array.isArray(nodes) || nodes.length === 0) return null
  const node = random.pick(nodes)
  const other = random.pick(nodes)
  switch (random.int(7)) {
    case 0:
      // Parent cycles, parents that are not containers, nodes under themselves.
      node.parentIndex = { ...(isValues(node.parentIndex) ? node.parentIndex : {}), guid: other.guid }
      break
    case 1:
      node.guid = other.guid
      break
    case 2: {
      const types = enumNames(schema, 'NodeChange', 'type')
      if (types.length > 0) node.type = random.pick(types)
      break
    }
    case 3:
      // An instance of itself, of its parent or of a node that is no component.
      node.type = 'INSTANCE'
      node.symbolData = { symbolID: random.chance(0.5) ? node.guid : other.guid, symbolOverrides: random.chance(0.5) ? [structuredClone(other)] : [] }
      break
    case 4: {
      const keys = Object.keys(other).filter((key) => key !== 'guid' && key !== 'parentIndex')
      if (keys.length === 0) return null
      const key = random.pick(keys)
      node[key] = structuredClone(other[key])
      break
    }
    case 5: {
      const keys = Object.keys(node)
      if (keys.length === 0) return null
      delete node[random.pick(keys)]
      break
    }
    default:
      replaceInside(node, random)
  }
  try {
    return codec.encodeMessage(message)
  } catch {
    return null
  }
}
