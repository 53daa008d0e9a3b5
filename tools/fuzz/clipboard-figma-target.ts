// Figma's clipboard HTML: a fig-kiwi container in base64 between (figma) markers, imported as a paste would.
import { decodeFigKiwi } from '../../web/files/fig/decode-fig-kiwi'
import { importFigmaNodeChanges } from '../../web/files/clipboard/import-figma-node-changes'
import { SceneGraph } from '../../web/model/graph/tree/scene-graph'
import { clipboardBuffer, fixture, fixtureNames } from '../../web/files/fig/test-support'
import { componentDocument } from './fig-target'
import type { FuzzTarget } from './fuzz-target'
import { mutateBytes } from './mutate-bytes'
import { figSeed, mutateFig } from './mutate-fig'

const text = new TextDecoder()
const encoder = new TextEncoder()

function toBase64(bytes: Uint8Array): string {
  let binary = ''
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000))
  return btoa(binary)
}

function clipboardHtml(buffer: Uint8Array): string {
  const meta = btoa(JSON.stringify({ fileKey: 'generated', pasteID: 1, dataType: 'scene' }))
  return `<meta charset="utf-8"><span data-metadata="<!--(figmeta)${meta}(/figmeta)-->"></span><span data-buffer="<!--(figma)${toBase64(buffer)}(/figma)-->"></span>`
}

export async function createTarget(): Promise<FuzzTarget> {
  const pages = [
    ...fixtureNames('clipboard', '.html').map((name) => text.decode(fixture(`clipboard/${name}`))),
    clipboardHtml(await componentDocument()),
  ]
  const seeds = pages.map((html) => ({ html, fig: figSeed(clipboardBuffer(html) ?? new Uint8Array(0)) }))
  return {
    input(random) {
      const seed = random.pick(seeds)
      if (random.chance(0.25)) return mutateBytes(encoder.encode(seed.html), random, encoder.encode(random.pick(seeds).html))
      const buffer = mutateFig(seed.fig, random, random.pick(seeds).fig.bytes)
      return encoder.encode(seed.html.replace(/\(figma\)[\s\S]*?\(\/figma\)/, `(figma)${toBase64(buffer)}(/figma)`))
    },
    run(input) {
      const buffer = clipboardBuffer(text.decode(input))
      if (!buffer) return
      const { nodeChanges, blobs } = decodeFigKiwi(buffer)
      // As a paste takes them: built, then carried into a document through the outside-input sanitiser.
      const graph = new SceneGraph()
      importFigmaNodeChanges(nodeChanges, graph, graph.getPages()[0]!.id, 0, 0, blobs)
    },
  }
}
