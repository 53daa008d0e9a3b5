// Corner budgets, smoothed corners, arcs, vector-network paths, blobs and outline paths.
import { describe, expect, test } from 'vitest'
import { CUBIC_TO, LINE_TO, MOVE_TO } from '../../model/graph/geometry/commands-blob'
import type { VectorNetwork } from '../../model/graph/nodes/vector-types'
import { initCanvasKit } from '../canvaskit/init-canvaskit'
import { ProbeScene, solid, stroke } from '../test-support/probe'
import { commandsToBlob, pathFromCommandsBlob } from './commands-blob-path'
import { cornerShape, limitCornerRadii } from './corner-radii'
import { NodePathCache } from './node-path-cache'
import { vectorNetworkToFillGeometry } from './network-fill-geometry'
import { canOutlineNode, hasOutlineStroke, outlineNodePath, booleanResultPath } from './outlines'
import { makeEllipsePath, smoothedRectPath } from './shape-paths'

const ck = await initCanvasKit()
const paths = new NodePathCache(ck)
const ctx = { ck, paths }

describe('corner radii', () => {
  test.each([
    ['equal radii are held to half the shorter side', [30, 30, 30, 30], 120, 50, [25, 25, 25, 25]],
    ['100 and 0 on 120 × 50: large corners are held by their neighbours', [100, 0, 100, 0], 120, 50, [50, 0, 50, 0]],
    ['two large neighbours share their side', [100, 100, 0, 0], 120, 50, [50, 50, 0, 0]],
    ['small radii stay', [4, 8, 12, 16], 100, 100, [4, 8, 12, 16]],
  ])('%s', (_name, radii, width, height, expected) => {
    expect(limitCornerRadii(radii as [number, number, number, number], width, height).map((corner) => corner.radius)).toEqual(expected)
  })

  test('smoothing is limited to 0 where the budget equals the radius; no smoothing is a circular corner', () => {
    const limited = cornerShape({ radius: 10, budget: 10 }, 0.6)
    expect(limited.p).toBe(10)
    expect(limited.arc).toBeCloseTo(10)
    const plain = cornerShape({ radius: 12, budget: 50 }, 0)
    expect([plain.p, plain.a, plain.b, plain.c, plain.d]).toEqual([12, 0, 0, 0, 0])
    const smooth = cornerShape({ radius: 12, budget: 50 }, 0.6)
    expect(smooth.p).toBeCloseTo(19.2)
  })

  test('a smoothed rectangle keeps its box and its corners, and starts its curves further along the sides', () => {
    const node = { type: 'RECTANGLE' as const, width: 100, height: 100, cornerRadius: 20, independentCorners: false, topLeftRadius: 0, topRightRadius: 0, bottomRightRadius: 0, bottomLeftRadius: 0, cornerSmoothing: 1, arcData: null, pointCount: 4, starInnerRadius: 0.5 }
    const smooth = smoothedRectPath(ck, node)
    const round = smoothedRectPath(ck, { ...node, cornerSmoothing: 0 })
    expect(Array.from(smooth.computeTightBounds()).map(Math.round)).toEqual([0, 0, 100, 100])
    expect(round.contains(4, 4)).toBe(false)
    expect(round.contains(8, 8)).toBe(true)
    expect(smooth.contains(4, 4)).toBe(false)
    expect(smooth.contains(50, 1)).toBe(true)
    expect(smooth.toSVGString().startsWith('M60 0')).toBe(true)
    expect(round.toSVGString().startsWith('M80 0')).toBe(true)
    smooth.delete()
    round.delete()
  })
})

describe('arcs', () => {
  const ellipse = (arc: { startingAngle: number; endingAngle: number; innerRadius: number }) =>
    makeEllipsePath(ck, { type: 'ELLIPSE', width: 100, height: 100, cornerRadius: 0, independentCorners: false, topLeftRadius: 0, topRightRadius: 0, bottomRightRadius: 0, bottomLeftRadius: 0, cornerSmoothing: 0, arcData: arc, pointCount: 3, starInnerRadius: 0 })
  test.each([
    ['a full sweep without inner radius is an oval', 0, true, true],
    ['a full sweep with inner radius 0.5 is a ring', 0.5, false, true],
  ])('%s', (_name, inner, centre, band) => {
    const path = ellipse({ startingAngle: 0, endingAngle: 2 * Math.PI, innerRadius: inner })
    expect(path.contains(50, 50)).toBe(centre)
    expect(path.contains(50, 10)).toBe(band)
    path.delete()
  })

  test('a quarter sweep is a wedge from the centre', () => {
    const path = ellipse({ startingAngle: 0, endingAngle: Math.PI / 2, innerRadius: 0 })
    expect(path.contains(70, 70)).toBe(true)
    expect(path.contains(30, 30)).toBe(false)
    path.delete()
  })
})

const square: VectorNetwork = {
  vertices: [{ x: 0, y: 0 }, { x: 10, y: 0 }, { x: 10, y: 10 }, { x: 0, y: 10 }, { x: 20, y: 0 }, { x: 30, y: 0 }, { x: 20, y: 10 }, { x: 30, y: 10 }, { x: 40, y: 0 }, { x: 50, y: 5 }],
  segments: [
    [0, 1], [1, 2], [2, 3], [3, 0],
    [4, 5], [5, 7], [7, 6], [6, 4],
    [8, 9],
  ].map(([start, end]) => ({ start: start!, end: end!, tangentStart: { x: 0, y: 0 }, tangentEnd: { x: 0, y: 0 } })),
  regions: [
    { windingRule: 'NONZERO', loops: [[0, 1, 2, 3]] },
    { windingRule: 'EVENODD', loops: [[4, 5, 6, 7]] },
  ],
}

describe('vector networks', () => {
  test('two regions and one stray segment give three paths: two filled, one open', () => {
    const node = new ProbeScene().add('VECTOR', { width: 50, height: 10, vectorNetwork: square })
    const result = paths.vectorPaths(node)!
    expect(result).toHaveLength(3)
    expect(result[0]!.contains(5, 5)).toBe(true)
    expect(result[1]!.getFillType()).toBe(ck.FillType.EvenOdd)
    expect(result[2]!.toSVGString()).toBe('M40 0L50 5')
    paths.invalidate(node.id)
  })

  test('fill geometry rebuilt from a network: region for region, else one entry per region or of all segments', () => {
    const previous = [{ windingRule: 'NONZERO' as const, commandsBlob: new Uint8Array(), fills: [solid(1, 0, 0)] }, { windingRule: 'NONZERO' as const, commandsBlob: new Uint8Array() }]
    const kept = vectorNetworkToFillGeometry(square, previous)
    expect(kept.map((entry) => [entry.windingRule, !!entry.fills])).toEqual([['NONZERO', true], ['EVENODD', false]])
    expect(Array.from(kept[0]!.commandsBlob.slice(0, 1))).toEqual([MOVE_TO])
    expect(vectorNetworkToFillGeometry({ ...square, regions: [] }, [])).toHaveLength(1)
    expect(vectorNetworkToFillGeometry({ vertices: [], segments: [], regions: [] }, [])).toEqual([])
  })
})

describe('command blobs', () => {
  test('a blob decodes to its path; an unknown command ends it; a non-byte value is empty', () => {
    const blob = commandsToBlob([{ op: 'move', x: 0, y: 0 }, { op: 'line', x: 10, y: 0 }, { op: 'cubic', x1: 10, y1: 5, x2: 5, y2: 10, x: 0, y: 10 }, { op: 'close' }])
    expect([blob[0], blob[9], blob[18]]).toEqual([MOVE_TO, LINE_TO, CUBIC_TO])
    const path = pathFromCommandsBlob(ck, blob, 'EVENODD')
    expect(path.toSVGString()).toBe('M0 0L10 0C10 5 5 10 0 10L0 0Z')
    expect(path.getFillType()).toBe(ck.FillType.EvenOdd)
    const cut = pathFromCommandsBlob(ck, Uint8Array.of(...blob.slice(0, 18), 9, ...blob.slice(18)), 'EVENODD')
    expect(cut.toSVGString()).toBe('M0 0L10 0')
    expect(cut.getFillType()).toBe(ck.FillType.Winding)
    const empty = pathFromCommandsBlob(ck, 'not bytes')
    expect(empty.isEmpty()).toBe(true)
    for (const p of [path, cut, empty]) p.delete()
  })
})

describe('outlines and booleans', () => {
  function booleanScene(operation: 'UNION' | 'SUBTRACT' | 'INTERSECT' | 'EXCLUDE', hideSecond = false) {
    const scene = new ProbeScene()
    const node = scene.add('BOOLEAN_OPERATION', { width: 30, height: 20, booleanOperation: operation, fills: [solid(1, 0, 0)] })
    scene.add('RECTANGLE', { x: 0, width: 20, height: 20 }, node.id)
    scene.add('RECTANGLE', { x: 10, width: 20, height: 20, visible: !hideSecond }, node.id)
    return { scene, node }
  }

  test.each([
    ['UNION', [true, true, true]],
    ['SUBTRACT', [true, false, false]],
    ['INTERSECT', [false, true, false]],
    ['EXCLUDE', [true, false, true]],
  ] as const)('%s of two overlapping squares', (operation, inside) => {
    const { scene, node } = booleanScene(operation)
    const path = booleanResultPath(ctx, node, scene.graph)!
    expect([5, 15, 25].map((x) => path.contains(x, 10))).toEqual(inside)
    path.delete()
  })

  test('a hidden child is ignored; with every child hidden the stored fill geometry draws', async () => {
    const { scene, node } = booleanScene('SUBTRACT', true)
    const path = booleanResultPath(ctx, node, scene.graph)!
    expect(path.contains(15, 10)).toBe(true)
    path.delete()
    for (const id of node.childIds) scene.graph.updateNode(id, { visible: false })
    scene.graph.updateNode(node.id, { fillGeometry: [{ windingRule: 'NONZERO', commandsBlob: commandsToBlob([{ op: 'move', x: 0, y: 0 }, { op: 'line', x: 30, y: 0 }, { op: 'line', x: 30, y: 20 }, { op: 'close' }]) }] })
    expect(booleanResultPath(ctx, node, scene.graph)).toBeNull()
    const probe = await scene.draw(30, 20)
    expect(probe.alpha(25, 5)).toBe(255)
    expect(probe.alpha(5, 15)).toBe(0)
  })

  test('outlines: a stroked rectangle grows by half its weight; image fills, sections and text without glyphs cannot be outlined', () => {
    const scene = new ProbeScene()
    const rect = scene.add('RECTANGLE', { width: 10, height: 10, strokes: [stroke(4, 'CENTER')] })
    const outline = outlineNodePath(ctx, rect, scene.graph)!
    expect(Array.from(outline.computeTightBounds())).toEqual([-2, -2, 12, 12])
    outline.delete()
    expect(hasOutlineStroke(rect, scene.graph)).toBe(true)
    const image = scene.add('RECTANGLE', { width: 10, height: 10, fills: [{ ...solid(0, 0, 0), type: 'IMAGE', imageHash: 'a'.repeat(40) }] })
    const group = scene.add('GROUP', { width: 10, height: 10 })
    scene.add('TEXT', { text: 'Hi', width: 10, height: 10 }, group.id)
    expect([rect, image, scene.add('SECTION', { width: 5, height: 5 }), group].map((node) => canOutlineNode(node, scene.graph, ctx))).toEqual([true, false, false, false])
    expect(outlineNodePath(ctx, group, scene.graph)).toBeNull()
  })
})
