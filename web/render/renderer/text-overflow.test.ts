import { expect, it } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { initCanvasKit } from '../canvaskit/init-canvaskit'
import { renderRegion } from '../export/raster-export'
import { fontManager } from '../fonts/font-manager'
import { readBundledFontFromDisk } from '../fonts/node-bundled-fonts'
import { withHeadlessRenderer } from '../headless/headless-render'
import { decodePng } from '../test-support/image-compare'
import { redToBlue, solid } from '../test-support/paints'

/** Rows of the drawing that hold any visible pixel. */
async function inkedRows(fill: ReturnType<typeof solid>): Promise<number[]> {
  fontManager.setBundledFontReader(readBundledFontFromDisk)
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!.id
  // Two lines 40 apart in a box 30 high whose height no longer follows its text, as in files laid out with another face.
  const text = graph.createNode('TEXT', page, { text: 'Wide Wide', fontSize: 24, lineHeight: 40, width: 80, height: 30, textAutoResize: 'HEIGHT', fills: [fill] })
  const png = await withHeadlessRenderer(graph, page, [text.id], (renderer) => renderRegion(renderer.ck, renderer, graph, page, { x: 0, y: 0, width: 100, height: 100 }, 100, 100))
  const { width, height, data } = decodePng(await initCanvasKit(), png!)
  const rows: number[] = []
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      if (data[(y * width + x) * 4 + 3]! > 128) {
        rows.push(y)
        break
      }
    }
  }
  return rows
}

it.each([
  ['a solid colour', solid(0, 0, 0)],
  ['a gradient', redToBlue()],
])('every line of a text painted with %s is drawn, also the one below its box', async (_, fill) => {
  const rows = await inkedRows(fill)
  expect(rows.some((y) => y < 30)).toBe(true)
  expect(rows.some((y) => y > 45 && y < 80)).toBe(true)
})
