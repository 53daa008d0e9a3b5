// Our own clipboard form: node records as plain data (JSON) with nested children, and images keyed by
// digest, taken into a graph the way a paste takes them. Nothing here may throw: bad parts are left out.
import { decodeFigDocument } from '../../web/files/fig/decode-fig-document'
import { insertOutsideImages, insertOutsideNodes } from '../../web/model/graph/copying/outside-input'
import type { SceneNode } from '../../web/model/graph/nodes/node-types'
import { SceneGraph } from '../../web/model/graph/tree/scene-graph'
import { componentDocument } from './fig-target'
import type { FuzzTarget } from './fuzz-target'
import { mutateBytes } from './mutate-bytes'
import { type Json, mutateValue } from './mutate-json'

const encoder = new TextEncoder()
const text = new TextDecoder()
const ABC_KEY = 'a9993e364706816aba3e25717850c26c9cd0d89d'

/** The nodes of a page as nested plain records, as they would be copied. */
function records(graph: SceneGraph, node: SceneNode): Json {
  const plain = JSON.parse(JSON.stringify(node, (_, value) => (value instanceof Uint8Array ? Array.from(value) : value instanceof Map ? [...value] : value)))
  return { ...plain, children: node.childIds.map((id) => records(graph, graph.getNode(id)!)) }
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
