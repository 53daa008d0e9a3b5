import { describe, expect, it } from 'vitest'
import {
  arrowCapEnds,
  arrowCapExtent,
  arrowHeadLines,
  arrowHeadTriangle,
  isArrowCap,
  lineArrowEnds,
} from './arrows'
import {
  boundsToRect,
  degreesToRadians,
  emptyBounds,
  extendBoundsByRect,
  intersectBounds,
  rotatedRectBounds,
  rotatedRectCorners,
  rotatePoint,
  unionBounds,
  unionRects,
} from './bounds'
import { effectOutsets, strokeOutset } from './outsets'
import { clipConvexPolygon, lineIntersection, orientation } from './polygon-clip'
import { polygonPoints } from './shape-points'
import type { Effect, Stroke } from '../nodes/paint-types'
import type { VectorNetwork } from '../nodes/vector-types'

const near = (actual: { x: number; y: number } | undefined, x: number, y: number): void => {
  expect(actual?.x).toBeCloseTo(x, 6)
  expect(actual?.y).toBeCloseTo(y, 6)
}

describe('boxes and rotation', () => {
  it('turns points clockwise on screen', () => {
    expect(degreesToRadians(180)).toBeCloseTo(Math.PI)
    near(rotatePoint(10, 0, 0, 0, Math.PI / 2), 0, 10)
    const corners = rotatedRectCorners(0, 0, 10, 5, 90)
    ;[[5, -10], [5, 10], [-5, 10], [-5, -10]].forEach(([x = 0, y = 0], k) => near(corners[k], x, y))
  })

  it.each([
    [0, { left: 0, right: 100, top: 0, bottom: 20 }],
    [90, { left: 40, right: 60, top: -40, bottom: 60 }],
    [45, { left: 50 - 60 / Math.SQRT2, right: 50 + 60 / Math.SQRT2, top: 10 - 60 / Math.SQRT2, bottom: 10 + 60 / Math.SQRT2 }],
  ])('rotatedRectBounds of a 100 × 20 box at %s°', (angle, expected) => {
    const bounds = rotatedRectBounds(0, 0, 100, 20, angle)
    for (const [key, value] of Object.entries(expected)) expect(bounds[key as keyof typeof bounds]).toBeCloseTo(value, 6)
    expect(bounds.centerX).toBe(50)
    expect(bounds.centerY).toBe(10)
  })

  it('accumulates, unites and intersects boxes', () => {
    const bounds = emptyBounds()
    expect(boundsToRect(bounds)).toEqual({ x: 0, y: 0, width: 0, height: 0 })
    extendBoundsByRect(bounds, { x: 5, y: 5, width: 10, height: 10 })
    expect(boundsToRect(bounds)).toEqual({ x: 5, y: 5, width: 10, height: 10 })
    expect(unionRects([])).toEqual({ x: 0, y: 0, width: 0, height: 0 })
    expect(unionRects([{ x: 0, y: 0, width: 1, height: 1 }, { x: 5, y: -2, width: 1, height: 1 }])).toEqual({ x: 0, y: -2, width: 6, height: 3 })
    const a = { minX: 0, minY: 0, maxX: 10, maxY: 10 }
    const b = { minX: 5, minY: 5, maxX: 20, maxY: 20 }
    expect(unionBounds(a, null)).toBe(a)
    expect(unionBounds(null, null)).toBeNull()
    expect(unionBounds(a, b)).toEqual({ minX: 0, minY: 0, maxX: 20, maxY: 20 })
    expect(intersectBounds(a, b)).toEqual({ minX: 5, minY: 5, maxX: 10, maxY: 10 })
    expect(intersectBounds(a, { minX: 10, minY: 0, maxX: 20, maxY: 10 })).toBeNull()
  })
})

describe('polygonPoints', () => {
  it('places a 5-point star clockwise from the top centre, alternating outer and inner radius', () => {
    const points = polygonPoints({ type: 'STAR', width: 100, height: 100, pointCount: 5, starInnerRadius: 0.38 })
    expect(points).toHaveLength(10)
    near(points[0], 50, 0)
    const inner = points[1] as { x: number; y: number }
    expect(Math.hypot(inner.x - 50, inner.y - 50)).toBeCloseTo(19)
    expect(inner.x).toBeGreaterThan(50)
    near(points[2], 50 + 50 * Math.cos(-Math.PI / 2 + (2 * Math.PI * 2) / 10), 50 + 50 * Math.sin(-Math.PI / 2 + (2 * Math.PI * 2) / 10))
  })

  it.each([
    [2, 3],
    [6, 6],
    [Number.NaN, 3],
  ])('a polygon with pointCount %s has %s corners on the ellipse of its box', (pointCount, corners) => {
    const points = polygonPoints({ type: 'POLYGON', width: 200, height: 100, pointCount, starInnerRadius: 0.38 })
    expect(points).toHaveLength(corners)
    for (const p of points) expect(((p.x - 100) / 100) ** 2 + ((p.y - 50) / 50) ** 2).toBeCloseTo(1)
  })
})

describe('arrows', () => {
  const straight = { x: 0, y: 0 }
  const open: VectorNetwork = {
    vertices: [{ x: 0, y: 0 }, { x: 10, y: 0 }, { x: 10, y: 10, strokeCap: 'NONE' }],
    segments: [
      { start: 0, end: 1, tangentStart: straight, tangentEnd: straight },
      { start: 1, end: 2, tangentStart: straight, tangentEnd: { x: 0, y: 5 } },
    ],
    regions: [],
  }

  it('puts arrowheads only on open ends that carry an arrow cap', () => {
    expect(isArrowCap('ARROW_LINES') && isArrowCap('ARROW_EQUILATERAL') && !isArrowCap('ROUND')).toBe(true)
    const ends = arrowCapEnds(open, 'ARROW_LINES')
    expect(ends).toHaveLength(1)
    expect(ends[0]).toMatchObject({ x: 0, y: 0, cap: 'ARROW_LINES' })
    expect(ends[0]?.angle).toBeCloseTo(Math.PI)
  })

  it('takes the direction from a curved tangent, else from the other vertex', () => {
    const capped: VectorNetwork = { ...open, vertices: open.vertices.map((v) => ({ ...v, strokeCap: 'ARROW_EQUILATERAL' as const })) }
    const ends = arrowCapEnds(capped, 'NONE')
    expect(ends.map((e) => [e.x, e.y])).toEqual([[0, 0], [10, 10]])
    expect(ends[1]?.angle).toBeCloseTo(-Math.PI / 2)
  })

  it('gives a line its two ends, none without an arrow cap or length', () => {
    const [start, end] = lineArrowEnds(3, 4, 'ARROW_LINES')
    expect(start?.angle).toBeCloseTo(Math.atan2(-4, -3))
    expect(end).toMatchObject({ x: 3, y: 4 })
    expect(lineArrowEnds(3, 4, 'ROUND')).toEqual([])
    expect(lineArrowEnds(0, 0, 'ARROW_LINES')).toEqual([])
  })

  it('draws heads 4 × the stroke weight', () => {
    const [tip, left, right] = arrowHeadTriangle(0, 0, 0, 1)
    near(tip, 0, 0)
    near(left, -2 * Math.sqrt(3), -2)
    near(right, -2 * Math.sqrt(3), 2)
    const lines = arrowHeadLines(0, 0, 0, 2)
    expect(lines).toHaveLength(2)
    for (const line of lines) expect(Math.hypot(line.to.x, line.to.y)).toBeCloseTo(8)
    near(lines[0]?.to, 8 * Math.cos(Math.PI - Math.PI / 6), 8 * Math.sin(Math.PI - Math.PI / 6))
  })
})

describe('outsets', () => {
  const stroke = (weight: number, align: Stroke['align'], extra: Partial<Stroke> = {}): Stroke => ({
    color: { r: 0, g: 0, b: 0, a: 1 },
    weight,
    opacity: 1,
    visible: true,
    align,
    ...extra,
  })

  it.each([
    ['inside', [stroke(10, 'INSIDE')], 'NONE', 0],
    ['centre', [stroke(10, 'CENTER')], 'NONE', 5],
    ['outside', [stroke(4, 'OUTSIDE'), stroke(10, 'CENTER')], 'NONE', 5],
    ['hidden strokes', [stroke(10, 'OUTSIDE', { visible: false })], 'NONE', 0],
    ['an arrow cap on the node', [stroke(2, 'CENTER')], 'ARROW_LINES', 9],
    ['an arrow cap on the stroke', [stroke(2, 'INSIDE', { cap: 'ARROW_EQUILATERAL' })], 'NONE', 9],
  ] as [string, Stroke[], Stroke['cap'] & string, number][])('stroke outset with %s', (_case, strokes, cap, expected) => {
    expect(strokeOutset(strokes, cap, null)).toBe(expected)
  })

  it('counts every visible stroke for arrows when a vertex carries an arrow cap', () => {
    const network: VectorNetwork = { vertices: [{ x: 0, y: 0, strokeCap: 'ARROW_LINES' }], segments: [], regions: [] }
    expect(arrowCapExtent([stroke(2, 'CENTER', { cap: 'ROUND' })], 'NONE', network)).toBe(9)
    expect(arrowCapExtent([stroke(2, 'CENTER', { cap: 'ROUND' })], 'NONE', null)).toBe(0)
  })

  const effect = (type: Effect['type'], fields: Partial<Effect> = {}): Effect => ({
    type,
    color: { r: 0, g: 0, b: 0, a: 0.5 },
    offset: { x: 0, y: 0 },
    radius: 0,
    spread: 0,
    visible: true,
    blendMode: 'NORMAL',
    showShadowBehindNode: true,
    ...fields,
  })

  it.each([
    ['a drop shadow to the right', [effect('DROP_SHADOW', { offset: { x: 10, y: 0 }, radius: 4 })], { left: 4, right: 14, top: 4, bottom: 4 }],
    ['an inner shadow', [effect('INNER_SHADOW', { radius: 8 })], { left: 0, right: 0, top: 0, bottom: 0 }],
    ['a background blur', [effect('BACKGROUND_BLUR', { radius: 8 })], { left: 0, right: 0, top: 0, bottom: 0 }],
    ['a hidden shadow', [effect('DROP_SHADOW', { radius: 8, visible: false })], { left: 0, right: 0, top: 0, bottom: 0 }],
    [
      'a layer blur with a shadow up and left',
      [effect('LAYER_BLUR', { radius: 3 }), effect('DROP_SHADOW', { offset: { x: -2, y: -6 }, radius: 1, spread: 1 })],
      { left: 4, right: 3, top: 8, bottom: 3 },
    ],
  ])('effect outsets of %s', (_case, effects, expected) => {
    expect(effectOutsets(effects)).toEqual(expected)
  })
})

describe('convex clipping', () => {
  const square = [{ x: 0, y: 0 }, { x: 10, y: 0 }, { x: 10, y: 10 }, { x: 0, y: 10 }]

  it('computes orientation and line crossings', () => {
    expect(orientation({ x: 0, y: 0 }, { x: 1, y: 0 }, { x: 0, y: 1 })).toBe(1)
    expect(lineIntersection({ x: 0, y: 0 }, { x: 10, y: 10 }, { x: 0, y: 10 }, { x: 10, y: 0 })).toEqual({ x: 5, y: 5 })
    expect(lineIntersection({ x: 1, y: 1 }, { x: 2, y: 1 }, { x: 0, y: 0 }, { x: 5, y: 0 })).toEqual({ x: 1, y: 1 })
  })

  it('keeps the part inside, whatever the winding of the clip polygon', () => {
    const shifted = square.map((p) => ({ x: p.x + 5, y: p.y + 5 }))
    for (const clip of [square, [...square].reverse()]) {
      const result = clipConvexPolygon(shifted, clip) ?? []
      const xs = result.map((p) => p.x)
      const ys = result.map((p) => p.y)
      expect([Math.min(...xs), Math.max(...xs), Math.min(...ys), Math.max(...ys)]).toEqual([5, 10, 5, 10])
    }
  })

  it('returns none when nothing is inside, and the subject when the clip is degenerate', () => {
    expect(clipConvexPolygon(square.map((p) => ({ x: p.x + 50, y: p.y })), square)).toBeNull()
    expect(clipConvexPolygon(square, square.slice(0, 2))).toEqual(square)
  })
})
