// Mutations of plain JSON data: one value replaced by an odd one (huge, deep, long, hostile keys).
import type { Random } from './random'

export type Json = null | boolean | number | string | Json[] | { [key: string]: Json }

function oddValue(random: Random, like: Json): Json {
  switch (random.int(8)) {
    case 0:
      return random.pick([1e308, -1e308, -1, 0, 2 ** 53, 0.1])
    case 1:
      return 'x'.repeat(random.size(100_000))
    case 2: {
      let deep: Json = like
      for (let i = random.size(5000); i > 0; i--) deep = random.chance(0.5) ? [deep] : { children: [deep], type: 'FRAME' }
      return deep
    }
    case 3: {
      // Long lists, up to about 100 kB of JSON: a large value repeated would only make the input large.
      const width = JSON.stringify(like)?.length ?? 1
      return Array.from({ length: random.size(Math.max(1, Math.floor(100_000 / width))) }, () => like)
    }
    case 4:
      return JSON.parse(`{"__proto__": {"polluted": 1}, "constructor": {"prototype": {"polluted": 1}}, "type": "FRAME"}`) as Json
    case 5:
      return random.pick([null, true, false, '', [], {}])
    case 6:
      return random.pick(['FRAME', 'INSTANCE', 'COMPONENT', 'TEXT', 'VECTOR', 'BOOLEAN_OPERATION', 'PAGE', 'DOCUMENT', 'GROUP'])
    default:
      return random.pick(['1:1', '5:1', '0:0', ''])
  }
}

/** Replaces one value at a random place in the payload. */
export function mutateValue(value: Json, random: Random): Json {
  if (value === null || typeof value !== 'object' || random.chance(0.15)) return oddValue(random, value)
  const keys = Object.keys(value)
  if (keys.length === 0) return oddValue(random, value)
  const key = random.pick(keys)
  const copy: Json = Array.isArray(value) ? value.slice() : { ...value }
  ;(copy as Record<string, Json>)[key] = mutateValue((value as Record<string, Json>)[key] as Json, random)
  return copy
}
