// Our own clipboard form: node records as plain data (JSON) with nested children, and images keyed by
// digest, taken into a graph the way a paste takes them. Nothing here may throw: bad parts are left out.
import { decodeFigDocument } from '../../web/files/fig/decode-fig-document'
import { insertOutsideImages, insertOutsideNodes } from '../../web/model/graph/copying/outside-input'
import type { SceneNode } from '../../web/model/graph/nodes/node-types'
import { SceneGraph } from '../../web/model/graph/tree/scene-graph'
import { componentDocument } from './fig-target'
import type { FuzzTarget } from './fuzz-target'
import { mutateBytes } from './mutate-bytes'
import type { Random } from './random'

type Json = null | boolean | number | string | Json[] | { [key: string]: Json }

const encoder = new TextEncoder()
const text = new TextDecoder()
const ABC_KEY = 'a9993e364706816aba3e25717850c26c9cd0d89d'

/** The nodes of a page as nested plain records, as they would be copied. */
function records(graph: SceneGraph, node: SceneNode): Json {
  const plain = JSON.parse(JSON.stringify(node, (_, value) => (value instanceof Uint8Array ? Array.from(value) : value instanceof Map ? [...value] : value)))
  return { ...plain, children: node.childIds.map((id) => records(graph, graph.getNode(id)!)) }
}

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
function mutateValue(value: Json, random: Random): Json {
  if (value === null || typeof value !== 'object' || random.chance(0.15)) return oddValue(random, value)
  const keys = Object.keys(value)
  if (keys.length === 0) return oddValue(random, value)
  const key = random.pick(keys)
  const copy: Json = Array.isArray(value) ? value.slice() : { ...value }
  ;(copy as Record<string, Json>)[key] = mutateValue((value as Record<string, Json>)[key] as Json, random)
  return copy
}

export async function createTarget(): Promise<FuzzTarget> {
  const graph = decodeFigDocument(await componentDocument(), { populate: 'first-page' })
  const pages = graph.getPages().map((page) => ({
    nodes: page.childIds.map((id) => records(graph, graph.getNode(id)!)),
    images: { [ABC_KEY]: [97, 98, 99] },
  }))
  const seeds = pages.map((payload) => JSON.stringify(payload))
  return {
    input(random) {
      const seed = random.pick(seeds)
      if (random.chance(0.1)) return mutateBytes(encoder.encode(seed), random)
      let payload = JSON.parse(seed) as Json
      for (let step = 1 + random.int(3); step > 0; step--) payload = mutateValue(payload, random)
      return encoder.encode(JSON.stringify(payload))
    },
    async run(input) {
      let payload: { nodes?: unknown; images?: unknown }
      try {
        payload = JSON.parse(text.decode(input))
      } catch {
        return
      }
      const target = new SceneGraph()
      const page = target.getPages()[0]!.id
      insertOutsideNodes(target, page, payload?.nodes)
      await insertOutsideImages(target, payload?.images)
    },
  }
}
