// Strokes of boxes and ovals drawn with the engine's shape calls must draw what stroking the outline path draws,
// but for anti-aliased edge pixels.
import { afterEach, describe, expect, test, vi } from 'vitest'
import type { Canvas, CanvasKit } from 'canvaskit-wasm'
import type { NodeChanges, SceneNodeType } from '../../model/graph/nodes/node-types'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { initCanvasKit } from '../canvaskit/init-canvaskit'
import { makeRasterSurface } from '../export/raster-surface'
import { stroke } from '../test-support/paints'
import { CanvasRenderer } from './canvas-renderer'
import { strokePathWithAlign } from './node-strokes'
import { applyNodeMatrix } from './render-node'
import { EMPTY_OVERLAY } from './overlay-state'
import { prepareStroke } from './stroke-paint'

const SIZE = 96
/**
 * How far an edge pixel may differ, in levels of 255: the path rasteriser covers an edge along the rows in steps of
 * a quarter pixel, the rectangle call exactly, so a pixel half covered reads 1/8 of full coverage apart.
 */
const EDGE_LEVELS = 32

afterEach(() => vi.restoreAllMocks())

type Case = [name: string, type: SceneNodeType, fields: NodeChanges, byShapeCall: boolean]

const at = { x: 20.3, y: 17.6, width: 40, height: 30 }
const circle = { x: 20.3, y: 17.6, width: 36, height: 36 }
const corners = { independentCorners: true, topLeftRadius: 0, topRightRadius: 4, bottomRightRadius: 9, bottomLeftRadius: 2.5 }

const CASES: Case[] = [
  ['a box, centred', 'RECTANGLE', { ...at, strokes: [stroke(1, 'CENTER')] }, true],
  ['a box, inside', 'RECTANGLE', { ...at, strokes: [stroke(3, 'INSIDE')] }, true],
  ['a box, inside under a round join', 'RECTANGLE', { ...at, strokeJoin: 'ROUND', strokes: [stroke(3, 'INSIDE')] }, true],
  ['a box, inside as thick as half its side', 'RECTANGLE', { ...at, strokes: [stroke(15, 'INSIDE')] }, true],
  ['a box, inside thicker than half its side', 'RECTANGLE', { ...at, strokes: [stroke(16, 'INSIDE')] }, false],
  ['a box, inside under a mitre limit that bevels', 'RECTANGLE', { ...at, strokeMiterLimit: 1, strokes: [stroke(3, 'INSIDE')] }, true],
  ['a box, outside under a mitre limit that bevels', 'RECTANGLE', { ...at, strokeMiterLimit: 1, strokes: [stroke(3, 'OUTSIDE')] }, false],
  ['a box, outside under a mitre', 'RECTANGLE', { ...at, strokes: [stroke(2.5, 'OUTSIDE')] }, true],
  ['a box, outside under a round join', 'RECTANGLE', { ...at, strokeJoin: 'ROUND', strokes: [stroke(6, 'OUTSIDE')] }, true],
  ['a box, outside under a bevel', 'RECTANGLE', { ...at, strokeJoin: 'BEVEL', strokes: [stroke(6, 'OUTSIDE')] }, false],
  ['a turned box, inside', 'RECTANGLE', { ...at, rotation: 30, strokes: [stroke(2, 'INSIDE')] }, true],
  ['a frame, centred', 'FRAME', { ...at, strokes: [stroke(2, 'CENTER')] }, true],
  ['a rounded box, centred', 'RECTANGLE', { ...at, cornerRadius: 6, strokes: [stroke(2, 'CENTER')] }, true],
  ['a rounded box, inside', 'RECTANGLE', { ...at, cornerRadius: 6, strokes: [stroke(4, 'INSIDE')] }, false],
  ['a rounded box, inside wider than its radius', 'RECTANGLE', { ...at, cornerRadius: 3, strokes: [stroke(5, 'INSIDE')] }, false],
  ['a rounded box, outside', 'RECTANGLE', { ...at, cornerRadius: 6, strokes: [stroke(5, 'OUTSIDE')] }, false],
  ['a turned rounded box, outside', 'RECTANGLE', { ...at, cornerRadius: 6, rotation: -20, strokes: [stroke(3, 'OUTSIDE')] }, false],
  ['mixed corners, inside', 'RECTANGLE', { ...at, ...corners, strokes: [stroke(2, 'INSIDE')] }, false],
  ['mixed corners, outside', 'RECTANGLE', { ...at, ...corners, strokes: [stroke(3, 'OUTSIDE')] }, false],
  ['mixed corners, outside under a round join', 'RECTANGLE', { ...at, ...corners, strokeJoin: 'ROUND', strokes: [stroke(3, 'OUTSIDE')] }, false],
  ['radii larger than the box, centred', 'RECTANGLE', { ...at, cornerRadius: 30, strokes: [stroke(2, 'CENTER')] }, true],
  ['smoothed corners', 'RECTANGLE', { ...at, cornerRadius: 6, cornerSmoothing: 0.6, strokes: [stroke(2, 'CENTER')] }, false],
  ['an oval, centred', 'ELLIPSE', { ...at, strokes: [stroke(3, 'CENTER')] }, true],
  ['an oval, inside', 'ELLIPSE', { ...at, strokes: [stroke(3, 'INSIDE')] }, false],
  ['a circle, inside', 'ELLIPSE', { ...circle, strokes: [stroke(4, 'INSIDE')] }, false],
  ['a circle, outside', 'ELLIPSE', { ...circle, strokes: [stroke(4, 'OUTSIDE')] }, false],
  ['a turned circle, centred', 'ELLIPSE', { ...circle, rotation: 45, strokes: [stroke(1.5, 'CENTER')] }, true],
  ['an arc', 'ELLIPSE', { ...circle, arcData: { startingAngle: 0, endingAngle: 2, innerRadius: 0 }, strokes: [stroke(2, 'CENTER')] }, false],
  ['a dashed box', 'RECTANGLE', { ...at, strokes: [stroke(2, 'CENTER', { dashPattern: [4, 2] })] }, false],
]

function pixels(ck: CanvasKit, draw: (canvas: Canvas) => void): Uint8Array {
  const surface = makeRasterSurface(ck, SIZE, SIZE)!
  try {
    const canvas = surface.getCanvas()
    canvas.clear(ck.WHITE)
    canvas.scale(1.25, 1.25)
    draw(canvas)
    surface.flush()
    const image = surface.makeImageSnapshot()
    try {
      return image.readPixels(0, 0, { width: SIZE, height: SIZE, colorType: ck.ColorType.RGBA_8888, alphaType: ck.AlphaType.Unpremul, colorSpace: ck.ColorSpace.SRGB }) as Uint8Array
    } finally {
      image.delete()
    }
  } finally {
    surface.delete()
  }
}

/** Pixels whose 3 × 3 neighbourhood in `reference` is all one colour: away from every edge. */
function isInterior(reference: Uint8Array, x: number, y: number): boolean {
  const at = (y * SIZE + x) * 4
  for (let dy = -1; dy <= 1; dy++) {
    for (let dx = -1; dx <= 1; dx++) {
      const nx = Math.min(SIZE - 1, Math.max(0, x + dx))
      const ny = Math.min(SIZE - 1, Math.max(0, y + dy))
      const other = (ny * SIZE + nx) * 4
      for (let c = 0; c < 4; c++) if (reference[other + c] !== reference[at + c]) return false
    }
  }
  return true
}

/** The largest channel difference over interior pixels and over edge pixels. */
function differences(reference: Uint8Array, drawn: Uint8Array): { interior: number; edge: number } {
  let interior = 0
  let edge = 0
  for (let y = 0; y < SIZE; y++) {
    for (let x = 0; x < SIZE; x++) {
      const at = (y * SIZE + x) * 4
      let most = 0
      for (let c = 0; c < 4; c++) most = Math.max(most, Math.abs(reference[at + c]! - drawn[at + c]!))
      if (isInterior(reference, x, y)) interior = Math.max(interior, most)
      else edge = Math.max(edge, most)
    }
  }
  return { interior, edge }
}

function scene(type: SceneNodeType, fields: NodeChanges) {
  const graph = new SceneGraph()
  const node = graph.createNode(type, graph.getPages()[0]!.id, fields)
  return { graph, node }
}

describe('strokes drawn with shape calls', () => {
  test.each(CASES)('%s draws the pixels of the stroked outline but for edges', async (_name, type, fields) => {
    const ck = await initCanvasKit()
    const { graph, node } = scene(type, fields)
    const renderer = new CanvasRenderer(ck, null)
    try {
      const drawn = pixels(ck, (canvas) => renderer.renderSceneNode(canvas, graph, node.id))
      const reference = pixels(ck, (canvas) => {
        applyNodeMatrix(canvas, node, EMPTY_OVERLAY)
        const only = node.strokes[0]!
        const release = prepareStroke(renderer, only, 0, node, graph, only.weight)
        renderer.useShapePath(node, (path) => strokePathWithAlign(renderer, canvas, path, only.align ?? 'CENTER', only.weight))
        release()
      })
      expect(drawn.some((value, index) => value !== 255 && index % 4 !== 3)).toBe(true)
      const { interior, edge } = differences(reference, drawn)
      expect(interior).toBe(0)
      expect(edge).toBeLessThanOrEqual(EDGE_LEVELS)
    } finally {
      renderer.destroy()
    }
  })

  const selections = CASES.map(([name, type, fields, byShapeCall]) => [name, byShapeCall, type, fields] as const)
  test.each(selections)('%s: drawn by a shape call, not a path: %s', async (_name, byShapeCall, type, fields) => {
    const ck = await initCanvasKit()
    const { graph, node } = scene(type, fields)
    const renderer = new CanvasRenderer(ck, null)
    // The typings leave out the class; every canvas draws paths through its prototype.
    const drawPath = vi.spyOn((ck as unknown as { Canvas: { prototype: Canvas } }).Canvas.prototype, 'drawPath')
    try {
      pixels(ck, (canvas) => renderer.renderSceneNode(canvas, graph, node.id))
      expect(drawPath.mock.calls.length === 0).toBe(byShapeCall)
    } finally {
      renderer.destroy()
    }
  })
})
