import { expect, it } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { initCanvasKit } from '../canvaskit/init-canvaskit'
import { renderRegion } from '../export/raster-export'
import { fontManager } from '../fonts/font-manager'
import { readBundledFontFromDisk } from '../fonts/node-bundled-fonts'
import { withHeadlessRenderer } from '../headless/headless-render'
import { decodePng } from '../test-support/image-compare'
import { solid } from '../test-support/paints'

async function inkedPixels(text: string): Promise<number> {
  fontManager.setBundledFontReader(readBundledFontFromDisk)
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!.id
  const node = graph.createNode('TEXT', page, { text, fontSize: 24, width: 200, height: 30, fills: [solid(0, 0, 0)] })
  const png = await withHeadlessRenderer(graph, page, [node.id], (renderer) => renderRegion(renderer.ck, renderer, graph, page, { x: 0, y: 0, width: 200, height: 40 }, 200, 40))
  const { data } = decodePng(await initCanvasKit(), png!)
  let inked = 0
  for (let i = 3; i < data.length; i += 4) if (data[i]! > 128) inked++
  return inked
}

// A character that no loaded face has and no fallback font will bring (an emoji, a mathematical letter) leaves the
// rest of a typed text, which has no glyphs stored from a file, drawn.
it.each([['Ab😀cd'], ['😀Abcd'], ['Ab𝐀cd']])('a typed text %j with a character no font has is drawn', async (text) => {
  expect(await inkedPixels(text)).toBeGreaterThan((await inkedPixels('Abcd')) / 2)
})
