import { describe, expect, it } from 'vitest'
import type { VectorNetwork } from '../nodes/vector-types'
import { cubicPoint, segmentCubic } from '../geometry/network-bounds'
import { hitTestSegments, nearestPointOnCubic, splitCubic } from './cubic-geometry'
import { breakAtVertex, deleteVertex, remapRegions, removeVertexJoining, splitSegment } from './network-edits'
import { mirrorTangent, otherTangentAt, tangentSlotsAt } from './tangent-slots'

function deepFreeze<T>(value: T): T {
  if (value && typeof value === 'object') {
    for (const inner of Object.values(value)) deepFreeze(inner)
    Object.freeze(value)
  }
  return value
}

const zero = { x: 0, y: 0 }
const line = (start: number, end: number) => ({ start, end, tangentStart: zero, tangentEnd: zero })

/** A triangle whose loop runs 0 → 1 → 2 → 0; `reversedFirst` stores segment 0 the other way round. */
function triangle(reversedFirst: boolean): VectorNetwork {
  return deepFreeze({
    vertices: [{ x: 0, y: 0 }, { x: 100, y: 0 }, { x: 100, y: 100 }],
    segments: [reversedFirst ? line(1, 0) : line(0, 1), line(1, 2), line(2, 0)],
    regions: [{ windingRule: 'NONZERO', loops: [[0, 1, 2]] }],
  })
}

const curvedPath = deepFreeze<VectorNetwork>({
  vertices: [{ x: 0, y: 0 }, { x: 50, y: 40 }, { x: 100, y: 0 }],
  segments: [
    { start: 0, end: 1, tangentStart: { x: 0, y: 20 }, tangentEnd: { x: -20, y: 0 } },
    { start: 1, end: 2, tangentStart: { x: 20, y: 0 }, tangentEnd: { x: 0, y: 20 } },
  ],
  regions: [],
})

describe('splitSegment', () => {
  it.each([
    ['segment 0 ends where segment 1 starts', false, [0, 3, 1, 2]],
    ['segment 0 runs against the loop', true, [3, 0, 1, 2]],
  ])('keeps the loop continuous when %s', (_name, reversed, loop) => {
    const result = splitSegment(triangle(reversed), 0, 0.25)!
    expect(result.network.regions[0]!.loops[0]).toEqual(loop)
    expect(result.vertexIndex).toBe(3)
  })

  it('puts a NONE vertex a quarter along a straight segment', () => {
    const { network } = splitSegment(triangle(false), 0, 0.25)!
    expect(network.vertices[3]).toEqual({ x: 25, y: 0, handleMirroring: 'NONE' })
    expect(network.segments[0]).toMatchObject({ start: 0, end: 3 })
    expect(network.segments[3]).toMatchObject({ start: 3, end: 1 })
  })

  it('splits a curve into two halves that trace it, at an ANGLE_AND_LENGTH vertex', () => {
    const { network, vertexIndex } = splitSegment(curvedPath, 0, 0.3)!
    expect(network.vertices[vertexIndex]!.handleMirroring).toBe('ANGLE_AND_LENGTH')
    const original = segmentCubic(curvedPath, 0)!
    const first = segmentCubic(network, 0)!
    const second = segmentCubic(network, 2)!
    for (const t of [0.25, 0.5, 0.75]) {
      const a = cubicPoint(first, t)
      const b = cubicPoint(original, 0.3 * t)
      expect(a.x).toBeCloseTo(b.x, 6)
      expect(a.y).toBeCloseTo(b.y, 6)
      const c = cubicPoint(second, t)
      const d = cubicPoint(original, 0.3 + 0.7 * t)
      expect(c.x).toBeCloseTo(d.x, 6)
      expect(c.y).toBeCloseTo(d.y, 6)
    }
  })
})

describe('removing and deleting vertices', () => {
  it('joins two curves into one that passes close to the removed point', () => {
    const result = removeVertexJoining(curvedPath, 1)!
    expect(result.vertices).toHaveLength(2)
    expect(result.segments).toHaveLength(1)
    const near = nearestPointOnCubic({ x: 50, y: 40 }, segmentCubic(result, 0)!)
    expect(near.distance).toBeLessThan(5)
  })

  it('drops all segments at a vertex with three of them and remaps the regions', () => {
    const star = deepFreeze<VectorNetwork>({
      vertices: [{ x: 0, y: 0 }, { x: 10, y: 0 }, { x: 0, y: 10 }, { x: -10, y: 0 }],
      segments: [line(0, 1), line(0, 2), line(0, 3), line(1, 2)],
      regions: [],
    })
    const result = removeVertexJoining(star, 0)!
    expect(result.segments).toEqual([line(0, 1)])
  })

  it.each([
    ['removing', removeVertexJoining],
    ['deleting', deleteVertex],
  ])('%s the only vertex yields nothing', (_name, operation) => {
    expect(operation(deepFreeze({ vertices: [{ x: 3, y: 4 }], segments: [], regions: [] }), 0)).toBeNull()
  })

  it('deleting a vertex of a loop leaves an open path without regions', () => {
    const result = deleteVertex(triangle(false), 1)!
    expect(result.segments).toEqual([line(1, 0)])
    expect(result.regions).toEqual([])
  })
})

describe('breakAtVertex', () => {
  it('leaves the start of an open path unchanged', () => {
    expect(breakAtVertex(curvedPath, 0)).toBe(curvedPath)
  })

  it('cuts a loop at a vertex: one more vertex, no regions', () => {
    const result = breakAtVertex(triangle(false), 1)
    expect(result.vertices).toHaveLength(4)
    expect(result.segments[1]).toMatchObject({ start: 3, end: 2 })
    expect(result.regions).toEqual([])
  })
})

describe('regions, hits and tangents', () => {
  it('remaps loops, dropping gone entries, repeats and too-short loops', () => {
    const map = new Map<number, number | null>([[0, 0], [1, 0], [2, 1], [3, null]])
    expect(remapRegions([{ windingRule: 'EVENODD', loops: [[0, 1, 2], [3, 0]] }], map)).toEqual([{ windingRule: 'EVENODD', loops: [[0, 1]] }])
  })

  it('reports the lower index on a tie and nothing beyond the distance', () => {
    const cross = deepFreeze<VectorNetwork>({
      vertices: [{ x: 0, y: -10 }, { x: 0, y: 10 }, { x: 20, y: -10 }, { x: 20, y: 10 }],
      segments: [line(0, 1), line(2, 3)],
      regions: [],
    })
    expect(hitTestSegments({ x: 10, y: 0 }, cross, 10)?.segmentIndex).toBe(0)
    expect(hitTestSegments({ x: 10, y: 0 }, cross, 9)).toBeNull()
  })

  it('splits a cubic so that both halves meet at B(t)', () => {
    const cubic = segmentCubic(curvedPath, 0)!
    const { left, right } = splitCubic(cubic, 0.4)
    expect(left.p3).toEqual(right.p0)
    expect(left.p3.x).toBeCloseTo(cubicPoint(cubic, 0.4).x)
  })

  it.each([
    ['NONE', { x: 3, y: 4 }, undefined, null],
    ['ANGLE_AND_LENGTH', { x: 3, y: 4 }, undefined, { x: -3, y: -4 }],
    ['ANGLE', { x: 3, y: 4 }, 10, { x: -6, y: -8 }],
    ['ANGLE', { x: 0, y: 0 }, 10, { x: 0, y: 0 }],
  ] as const)('mirrors with %s', (mirroring, tangent, length, expected) => {
    expect(mirrorTangent(tangent, mirroring, length)).toEqual(expected)
  })

  it('lists the slots at a vertex with their neighbours', () => {
    expect(tangentSlotsAt(curvedPath, 1)).toEqual([
      { segmentIndex: 0, tangentField: 'tangentEnd', neighborIndex: 0 },
      { segmentIndex: 1, tangentField: 'tangentStart', neighborIndex: 2 },
    ])
    expect(otherTangentAt(curvedPath, 1, 0)).toEqual({ segmentIndex: 1, tangentField: 'tangentStart' })
  })
})
