// Our own clipboard HTML: base64 of raw-DEFLATE JSON (or, in the legacy form, plain JSON) between
// comment markers, decoded and pasted into a graph as the editor does. Nothing here may throw.
import { deflateSync } from 'fflate'
import { clipboardPayloadReader } from '../../web/files/clipboard/clipboard-payload-reader'
import { payloadRecord } from '../../web/files/clipboard/payload-records'
import { decodeFigDocument } from '../../web/files/fig/decode-fig-document'
import { insertOutsideImages, insertOutsideNodes } from '../../web/model/graph/copying/outside-input'
import { encodeBase64 } from '../../web/model/graph/nodes/base64'
import { SceneGraph } from '../../web/model/graph/tree/scene-graph'
import { componentDocument } from './fig-target'
import type { FuzzTarget } from './fuzz-target'
import { mutateBytes } from './mutate-bytes'
import { type Json, mutateValue } from './mutate-json'

const encoder = new TextEncoder()
const text = new TextDecoder()
const ABC_KEY = 'a9993e364706816aba3e25717850c26c9cd0d89d'

function wrapped(json: string, legacy: boolean): Uint8Array {
  const bytes = encoder.encode(json)
  return encoder.encode(
    legacy
      ? `<!--(vaskorel)${encodeBase64(bytes)}(/vaskorel)-->`
      : `<p>copied</p><!--(briveldesign)${encodeBase64(deflateSync(bytes))}(/zavezadudove)-->`,
  )
}

export async function createTarget(): Promise<FuzzTarget> {
  // Each unreadable payload is reported by a warning; thousands of them only bury the findings.
  console.warn = () => {}
  const graph = decodeFigDocument(await componentDocument(), { populate: 'first-page' })
  const seeds = graph.getPages().map((page) =>
    JSON.stringify({
      format: 'zavezadudove/v1',
      nodes: page.childIds.map((id) => payloadRecord(graph, graph.getNode(id)!)),
      images: { [ABC_KEY]: 'YWJj' },
    }),
  )
  return {
    input(random) {
      const seed = random.pick(seeds)
      if (random.chance(0.2)) return mutateBytes(wrapped(seed, random.chance(0.5)), random)
      let payload = JSON.parse(seed) as Json
      for (let step = 1 + random.int(3); step > 0; step--) payload = mutateValue(payload, random)
      return wrapped(JSON.stringify(payload), random.chance(0.5))
    },
    async run(input) {
      const payload = clipboardPayloadReader.readOwn(text.decode(input))
      if (!payload) return
      const target = new SceneGraph()
      insertOutsideNodes(target, target.getPages()[0]!.id, payload.nodes)
      await insertOutsideImages(target, payload.images)
    },
  }
}
