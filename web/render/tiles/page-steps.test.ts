import type { CanvasKit } from 'canvaskit-wasm'
import { beforeAll, describe, expect, test } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { initCanvasKit } from '../canvaskit/init-canvaskit'
import { makeRasterSurface } from '../export/raster-surface'
import { CanvasRenderer } from '../renderer/canvas-renderer'
import { solid } from '../test-support/probe'
import { SubtreePictureCache } from './subtree-picture-cache'

let ck: CanvasKit

beforeAll(async () => {
  ck = await initCanvasKit()
})

const COLUMN_COLORS = [solid(1, 0, 0), solid(0, 1, 0), solid(0, 0, 1), solid(1, 1, 0), solid(0, 1, 1)]
const rgb = ({ color }: { color: { r: number; g: number; b: number } }) => [color.r, color.g, color.b].map((c) => Math.round(c * 255))

/**
 * Frames side by side, 10 px wide, each `dots` dots along its foot under a square of its column's colour;
 * the renderer's clock moves 100 ms at every reading, so that a step ends after each child of many nodes.
 */
function columns(count: number, dots: number) {
  const graph = new SceneGraph()
  const pageId = graph.getPages()[0]!.id
  const squares = COLUMN_COLORS.slice(0, count).map((fill, column) => {
    const frame = graph.createNode('FRAME', pageId, { x: 10 * column, y: 0, width: 10, height: 10, fills: [], clipsContent: true })
    for (let dot = 0; dot < dots; dot++) graph.createNode('RECTANGLE', frame.id, { x: dot % 10, y: 9, width: 1, height: 1, fills: [fill] })
    return graph.createNode('RECTANGLE', frame.id, { x: 0, y: 0, width: 10, height: 9, fills: [fill] }).id
  })
  const renderer = new CanvasRenderer(ck, makeRasterSurface(ck, 50, 10))
  renderer.pageId = pageId
  renderer.viewportWidth = 50
  renderer.viewportHeight = 10
  let time = 0
  renderer.pageSteps.now = () => (time += 100)
  const page = rgb({ color: renderer.pageColor })
  /** The colour each column shows, or null where only the page shows. */
  const shown = () => {
    const image = renderer.surface!.makeImageSnapshot()
    const bytes = image.readPixels(0, 4, { width: 50, height: 1, colorType: ck.ColorType.RGBA_8888, alphaType: ck.AlphaType.Unpremul, colorSpace: ck.ColorSpace.SRGB })!
    image.delete()
    return COLUMN_COLORS.slice(0, count).map((_, column) => {
      const at = (10 * column + 5) * 4
      const pixel = [bytes[at]!, bytes[at + 1]!, bytes[at + 2]!]
      if (pixel.every((c, i) => c === page[i])) return null
      return COLUMN_COLORS.findIndex((fill) => rgb(fill).every((c, i) => c === pixel[i]))
    })
  }
  return { graph, renderer, squares, shown }
}

describe('a large page drawn in steps', () => {
  test('each frame adds the next child until the page stands whole, and is then kept', () => {
    const { graph, renderer, shown } = columns(5, 1_000)
    const seen: (number | null)[][] = []
    for (let frame = 0; frame < 5; frame++) {
      renderer.render(graph, new Set(), undefined, 1)
      seen.push(shown())
      expect(renderer.scenePending).toBe(frame < 4)
    }
    expect(seen).toEqual([
      [0, null, null, null, null],
      [0, 1, null, null, null],
      [0, 1, 2, null, null],
      [0, 1, 2, 3, null],
      [0, 1, 2, 3, 4],
    ])
    let drawn = 0
    const draw = renderer.pageSteps.drawFrom.bind(renderer.pageSteps)
    renderer.pageSteps.drawFrom = (...args) => (drawn++, draw(...args))
    renderer.render(graph, new Set(), undefined, 1)
    expect(drawn).toBe(0)
    expect(shown()).toEqual([0, 1, 2, 3, 4])
    renderer.destroy()
  })

  test('a page of a few thousand nodes is drawn whole in its first frame, however slow', () => {
    const { graph, renderer, shown } = columns(3, 1_000)
    renderer.render(graph, new Set(), undefined, 1)
    expect(renderer.scenePending).toBe(false)
    expect(shown()).toEqual([0, 1, 2])
    renderer.destroy()
  })

  test('an edit between steps starts the page again and ends with the edit shown', () => {
    const { graph, renderer, squares, shown } = columns(5, 1_000)
    renderer.render(graph, new Set(), undefined, 1)
    renderer.render(graph, new Set(), undefined, 1)
    graph.updateNode(squares[0]!, { fills: [COLUMN_COLORS[4]!] })
    renderer.invalidateNodePicture(squares[0]!)
    renderer.render(graph, new Set(), undefined, 2)
    expect(shown()[0]).toBe(4)
    for (let frame = 0; frame < 10 && renderer.scenePending; frame++) renderer.render(graph, new Set(), undefined, 2)
    expect(shown()).toEqual([4, 1, 2, 3, 4])
    renderer.destroy()
  })

  test('once the page stood whole, an edit drawn in more than one step shows the last whole scene until the new one is whole', () => {
    const { graph, renderer, squares, shown } = columns(5, 1_000)
    for (let frame = 0; frame < 5; frame++) renderer.render(graph, new Set(), undefined, 1)
    graph.updateNode(squares[2]!, { fills: [COLUMN_COLORS[4]!] })
    renderer.invalidateNodePicture(squares[2]!)
    renderer.render(graph, new Set(), undefined, 2)
    expect([renderer.scenePending, shown()]).toEqual([true, [0, 1, 2, 3, 4]])
    renderer.render(graph, new Set(), undefined, 2)
    expect([renderer.scenePending, shown()]).toEqual([false, [0, 1, 4, 3, 4]])
    renderer.destroy()
  })

  test('a gesture’s frame leaves the steps behind; the next plain frame takes the page up again', () => {
    const { graph, renderer, squares, shown } = columns(5, 1_000)
    renderer.render(graph, new Set(), undefined, 1)
    renderer.render(graph, new Set(), { dropTargetId: squares[1]! }, 1)
    expect(renderer.scenePending).toBe(false)
    for (let frame = 0; frame < 10 && (frame === 0 || renderer.scenePending); frame++) renderer.render(graph, new Set(), undefined, 1)
    expect(renderer.scenePending).toBe(false)
    expect(shown()).toEqual([0, 1, 2, 3, 4])
    renderer.destroy()
  })

  test('while the view moves, each frame records the next child, drawing those it has; the page ends whole', () => {
    const { graph, renderer, shown } = columns(5, 1_000)
    renderer.navigationPhase = 'pan'
    const seen: (number | null)[][] = []
    for (let frame = 0; frame < 5; frame++) {
      renderer.render(graph, new Set(), undefined, 1)
      seen.push(shown())
    }
    expect(seen.map((columns) => columns.filter((column) => column !== null).length)).toEqual([1, 2, 3, 4, 5])
    expect(renderer.scenePending).toBe(false)
    renderer.navigationPhase = 'idle'
    renderer.render(graph, new Set(), undefined, 1)
    expect([renderer.scenePending, shown()]).toEqual([false, [0, 1, 2, 3, 4]])
    renderer.destroy()
  })

  test('children the view cannot show are passed: a view of two columns stands whole in two frames', () => {
    const { graph, renderer, shown } = columns(5, 1_000)
    renderer.panX = -31
    renderer.render(graph, new Set(), undefined, 1)
    expect([renderer.scenePending, shown().slice(0, 2)]).toEqual([true, [3, null]])
    renderer.render(graph, new Set(), undefined, 1)
    expect([renderer.scenePending, shown().slice(0, 2)]).toEqual([false, [3, 4]])
    renderer.destroy()
  })

  test('while the view moves, what it shows is recorded first', () => {
    const { graph, renderer, shown } = columns(5, 1_000)
    // The view shows columns 3 and 4 in its first two, and no edge of column 2.
    renderer.panX = -31
    renderer.navigationPhase = 'pan'
    renderer.render(graph, new Set(), undefined, 1)
    expect(shown().slice(0, 2)).toEqual([3, null])
    renderer.render(graph, new Set(), undefined, 1)
    expect(shown().slice(0, 2)).toEqual([3, 4])
    renderer.destroy()
  })

  test('while the view moves, pictures the cache cannot keep end in the page recorded whole', () => {
    const { graph, renderer, shown } = columns(5, 1_000)
    // Room for one picture: each new one pushes the last out.
    ;(renderer as { subtreePictures: SubtreePictureCache }).subtreePictures = new SubtreePictureCache(1)
    renderer.navigationPhase = 'pan'
    let frames = 0
    for (; frames < 20 && (frames === 0 || renderer.scenePending); frames++) renderer.render(graph, new Set(), undefined, 1)
    expect([renderer.scenePending, shown()]).toEqual([false, [0, 1, 2, 3, 4]])
    expect(frames).toBeLessThan(20)
    renderer.destroy()
  })
})
