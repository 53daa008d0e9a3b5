// Leaves drawn moved in their parent's space must give, to the bit, the pixels they give under a transform of their own.
import { afterEach, describe, expect, test, vi } from 'vitest'
import type { Canvas, CanvasKit } from 'canvaskit-wasm'
import type { NodeChanges } from '../../model/graph/nodes/node-types'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { initCanvasKit } from '../canvaskit/init-canvaskit'
import { makeRasterSurface } from '../export/raster-surface'
import { leafField } from '../test-support/leaf-field'
import { solid, stroke } from '../test-support/paints'
import { CanvasRenderer } from './canvas-renderer'
import { exactSpace, movesExactly } from './moved-leaves'
import { EMPTY_OVERLAY } from './overlay-state'

const SIZE = 160

afterEach(() => vi.restoreAllMocks())

function pixels(ck: CanvasKit, surface: ReturnType<typeof makeRasterSurface>): Uint8Array {
  const image = surface!.makeImageSnapshot()
  try {
    return image.readPixels(0, 0, { width: SIZE, height: SIZE, colorType: ck.ColorType.RGBA_8888, alphaType: ck.AlphaType.Unpremul, colorSpace: ck.ColorSpace.SRGB }) as Uint8Array
  } finally {
    image.delete()
  }
}

/** A direct frame of the page under the view's pan and zoom: plain leaves on the grid are drawn moved. */
function directFrame(ck: CanvasKit, graph: SceneGraph, pageId: string, zoom: number, panX: number, panY: number): Uint8Array {
  const renderer = new CanvasRenderer(ck, makeRasterSurface(ck, SIZE, SIZE))
  try {
    Object.assign(renderer, { pageId, viewportWidth: SIZE, viewportHeight: SIZE, zoom, panX, panY })
    renderer.render(graph)
    return pixels(ck, renderer.surface)
  } finally {
    renderer.destroy()
  }
}

/** The same view drawn with every node under its own transform. */
function transformedFrame(ck: CanvasKit, graph: SceneGraph, pageId: string, zoom: number, panX: number, panY: number): Uint8Array {
  const surface = makeRasterSurface(ck, SIZE, SIZE)
  const renderer = new CanvasRenderer(ck, null)
  try {
    const canvas = surface!.getCanvas()
    const page = renderer.pageColor
    canvas.clear(ck.Color4f(page.r, page.g, page.b, 1))
    canvas.translate(panX, panY)
    canvas.scale(zoom, zoom)
    renderer.renderSceneToCanvas(canvas, graph, pageId)
    surface!.flush()
    return pixels(ck, surface)
  } finally {
    renderer.destroy()
    surface!.delete()
  }
}

describe('leaves moved in their parent', () => {
  test.each([
    [1, 0, 0],
    [2, 3.5, -7.25],
    [0.5, 11, 4],
    [4, -100.0625, -20],
    [1.37, 13.3, -7.71],
    [1, 1 / 3, 0],
    [2, 0.1, 0.3],
  ])('at zoom %s and pan (%s, %s) draw the pixels drawn under their own transforms', async (zoom, panX, panY) => {
    const ck = await initCanvasKit()
    const { graph, pageId } = leafField()
    expect(directFrame(ck, graph, pageId, zoom, panX, panY)).toEqual(transformedFrame(ck, graph, pageId, zoom, panX, panY))
  })

  test('leaves on the grid skip a transform of their own, the others keep theirs', async () => {
    const ck = await initCanvasKit()
    const { graph, pageId, leaves } = leafField()
    // The typings leave out the class; every canvas saves through its prototype.
    const saves = vi.spyOn((ck as unknown as { Canvas: { prototype: Canvas } }).Canvas.prototype, 'save')
    directFrame(ck, graph, pageId, 0.5, 0.1, 0.3)
    const transformed = saves.mock.calls.length
    saves.mockClear()
    directFrame(ck, graph, pageId, 0.5, 11, 4)
    expect(transformed - saves.mock.calls.length).toBeGreaterThan(leaves / 4)
  })
})

describe('where a leaf moves exactly', () => {
  const box: NodeChanges = { x: 12, y: 3.5, width: 20, height: 10.25, cornerRadius: 5, fills: [solid(1, 0, 0)] }
  const zoomTwo = [2, 0, 3.5, 0, 2, -7.25, 0, 0, 1]
  const square: NodeChanges = { ...box, cornerRadius: 0 }

  test.each([
    ['a box on the grid at zoom 2', 'RECTANGLE', box, zoomTwo, true],
    ['a full oval', 'ELLIPSE', box, zoomTwo, true],
    ['a translation off the grid', 'RECTANGLE', box, [2, 0, 0.1, 0, 2, 0, 0, 0, 1], false],
    ['a zoom that is not a power of two', 'RECTANGLE', box, [1.5, 0, 0, 0, 1.5, 0, 0, 0, 1], false],
    ['a turned parent', 'RECTANGLE', box, [0, -1, 0, 1, 0, 0, 0, 0, 1], false],
    ['a position off the grid', 'RECTANGLE', { ...box, x: 12.1 }, zoomTwo, false],
    ['a size off the grid', 'RECTANGLE', { ...box, height: 10.3 }, zoomTwo, false],
    ['a radius wider than half the box', 'RECTANGLE', { ...box, cornerRadius: 6 }, zoomTwo, false],
    ['a position too far for the float grid', 'RECTANGLE', { ...box, x: 2 ** 19 }, zoomTwo, false],
    ['a stroke of a rounded box', 'RECTANGLE', { ...box, strokes: [stroke(1, 'CENTER')] }, zoomTwo, false],
    ['a centred stroke of a square box', 'RECTANGLE', { ...square, strokes: [stroke(1, 'CENTER')] }, zoomTwo, true],
    ['a stroke of a box without width (stroked as its outline path)', 'RECTANGLE', { ...square, width: 0, strokes: [stroke(1, 'CENTER')] }, zoomTwo, false],
    ['an inside stroke of a square box under a round join', 'RECTANGLE', { ...square, strokeJoin: 'ROUND', strokes: [stroke(2.5, 'INSIDE')] }, zoomTwo, true],
    ['an outside stroke of a square box under a round join', 'RECTANGLE', { ...square, strokeJoin: 'ROUND', strokes: [stroke(2, 'OUTSIDE')] }, zoomTwo, false],
    ['a stroke weight off the grid', 'RECTANGLE', { ...square, strokes: [stroke(0.3, 'CENTER')] }, zoomTwo, false],
    ['a dashed stroke', 'RECTANGLE', { ...square, strokes: [stroke(1, 'CENTER', { dashPattern: [2, 1] })] }, zoomTwo, false],
    ['a stroked oval', 'ELLIPSE', { ...square, strokes: [stroke(1, 'CENTER')] }, zoomTwo, false],
    ['a gradient', 'RECTANGLE', { ...box, fills: [{ ...solid(1, 0, 0), type: 'GRADIENT_LINEAR' }] }, zoomTwo, false],
    ['an effect', 'RECTANGLE', { ...box, effects: [{ type: 'DROP_SHADOW', visible: true, radius: 2, color: { r: 0, g: 0, b: 0, a: 1 }, offset: { x: 1, y: 1 }, spread: 0 }] }, zoomTwo, false],
    ['half opacity', 'RECTANGLE', { ...box, opacity: 0.5 }, zoomTwo, false],
    ['a rotation', 'RECTANGLE', { ...box, rotation: 10 }, zoomTwo, false],
    ['an arc', 'ELLIPSE', { ...box, arcData: { startingAngle: 0, endingAngle: 3, innerRadius: 0 } }, zoomTwo, false],
  ] as const)('%s: %s', (_name, type, fields, matrix, expected) => {
    const graph = new SceneGraph()
    const node = graph.createNode(type, graph.getPages()[0]!.id, fields as NodeChanges)
    const space = exactSpace(matrix)
    expect(!!space && movesExactly(node, EMPTY_OVERLAY, space)).toBe(expected)
  })
})
