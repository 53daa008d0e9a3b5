import { describe, expect, it } from 'vitest'
import { translated, scaled } from './matrix'
import {
  cloneVectorNetwork,
  mergeVectorNetworks,
  normalizeVectorNetwork,
  transformVectorNetwork,
  vectorNetworksEqual,
} from './vector-network'
import { validateVectorNetwork } from './vector-network-validate'
import type { VectorNetwork } from '../nodes/vector-types'

const zero = { x: 0, y: 0 }
const seg = (start: number, end: number) => ({ start, end, tangentStart: { ...zero }, tangentEnd: { ...zero } })
const vertices = (n: number) => Array.from({ length: n }, (_, k) => ({ x: k, y: 0 }))

describe('validateVectorNetwork', () => {
  it.each([
    ['null', null, ['network must be an object']],
    ['a number', 3, ['network must be an object']],
    ['a string', 'path', ['network must be an object']],
    ['missing vertices', { segments: [] }, ['vertices must be an array']],
    ['missing segments', { vertices: [] }, ['segments must be an array']],
    ['an empty network', { vertices: [], segments: [] }, []],
    ['regions absent', { vertices: vertices(2), segments: [seg(0, 1)] }, []],
    ['regions not a list', { vertices: [], segments: [], regions: {} }, ['regions must be an array when provided']],
    [
      'bad vertices',
      { vertices: [{ x: 0, y: 0 }, { x: NaN, y: 0 }, null, { x: '1', y: 2 }], segments: [] },
      ['vertex[1]: x and y must be finite numbers', 'vertex[2]: x and y must be finite numbers', 'vertex[3]: x and y must be finite numbers'],
    ],
    ['end out of range', { vertices: vertices(2), segments: [{ start: 0, end: 5 }] }, ['segment[0]: end index 5 out of range']],
    [
      'both ends out of range',
      { vertices: vertices(2), segments: [{ start: -1, end: 9 }] },
      ['segment[0]: start index -1 out of range', 'segment[0]: end index 9 out of range'],
    ],
    ['a fractional index', { vertices: vertices(2), segments: [{ start: 0.5, end: 1, tangentStart: 'x' }] }, ['segment[0]: start and end must be integers']],
    ['a segment that is no object', { vertices: vertices(2), segments: [7] }, ['segment[0] must be an object']],
    [
      'bad tangents',
      { vertices: vertices(2), segments: [{ start: 0, end: 1, tangentStart: { x: 1 }, tangentEnd: { x: 0, y: Infinity } }] },
      ['segment[0]: tangentStart must contain finite x and y numbers', 'segment[0]: tangentEnd must contain finite x and y numbers'],
    ],
    [
      'a region that is no object, and one without loops',
      { vertices: [], segments: [], regions: [null, { windingRule: 'NONZERO' }] },
      ['region[0]: loops must be an array', 'region[1]: loops must be an array'],
    ],
    [
      'a wrong winding rule and no loops',
      { vertices: [], segments: [], regions: [{ windingRule: 'ODD', loops: [] }] },
      ['region[0]: windingRule must be NONZERO or EVENODD', 'region[0]: loops must contain at least one loop'],
    ],
    [
      'loops that are no list, empty, or out of range',
      { vertices: vertices(2), segments: [seg(0, 1)], regions: [{ windingRule: 'EVENODD', loops: ['x', [], [0, 3, 'a']] }] },
      [
        'region[0].loop[0] must be an array',
        'region[0].loop[1] must contain at least one segment',
        'region[0].loop[2]: segment index 3 out of range',
        'region[0].loop[2]: segment index a out of range',
      ],
    ],
    [
      'a repeated segment, with no chain message',
      { vertices: vertices(2), segments: [seg(0, 1)], regions: [{ windingRule: 'NONZERO', loops: [[0, 0]] }] },
      ['region[0].loop[0] must not repeat segments'],
    ],
    [
      'segments that share no vertex',
      { vertices: vertices(4), segments: [seg(0, 1), seg(1, 2), seg(2, 3)], regions: [{ windingRule: 'NONZERO', loops: [[0, 2]] }] },
      ['region[0].loop[0] segments must form a continuous chain'],
    ],
    [
      'no chain check while some segment is malformed',
      { vertices: vertices(4), segments: [seg(0, 1), { start: 'a', end: 1 }, seg(2, 3)], regions: [{ windingRule: 'NONZERO', loops: [[0, 2]] }] },
      ['segment[1]: start and end must be integers'],
    ],
    [
      'a chain whose second segment is reversed',
      { vertices: vertices(3), segments: [seg(0, 1), seg(2, 1), seg(2, 0)], regions: [{ windingRule: 'NONZERO', loops: [[0, 1, 2]] }] },
      [],
    ],
    [
      'a chain that only works from the start vertex of its first segment',
      { vertices: vertices(3), segments: [seg(1, 0), seg(1, 2)], regions: [{ windingRule: 'NONZERO', loops: [[0, 1]] }] },
      [],
    ],
  ])('%s', (_case, value, messages) => {
    expect(validateVectorNetwork(value)).toEqual(messages)
  })
})

describe('network operations', () => {
  const triangle: VectorNetwork = {
    vertices: vertices(3),
    segments: [seg(0, 1), seg(1, 2)],
    regions: [{ windingRule: 'NONZERO', loops: [[0, 1]] }],
  }

  it('merges networks, shifting vertex and segment indices', () => {
    const other: VectorNetwork = {
      vertices: vertices(2),
      segments: [{ start: 0, end: 1, tangentStart: { x: 1, y: 2 }, tangentEnd: zero }],
      regions: [{ windingRule: 'EVENODD', loops: [[0]] }],
    }
    const merged = mergeVectorNetworks([triangle, other])
    expect(merged.vertices).toHaveLength(5)
    expect(merged.segments[2]).toEqual({ start: 3, end: 4, tangentStart: { x: 1, y: 2 }, tangentEnd: zero })
    expect(merged.segments[2]?.tangentStart).not.toBe(other.segments[0]?.tangentStart)
    expect(merged.regions).toEqual([triangle.regions[0], { windingRule: 'EVENODD', loops: [[2]] }])
    expect(mergeVectorNetworks([])).toEqual({ vertices: [], segments: [], regions: [] })
  })

  it('moves vertices by the whole transform and tangents by its linear part', () => {
    const curved: VectorNetwork = { ...triangle, segments: [{ start: 0, end: 1, tangentStart: { x: 3, y: 4 }, tangentEnd: zero }] }
    const moved = transformVectorNetwork(translated(10, 20), curved)
    expect(moved.vertices[1]).toEqual({ x: 11, y: 20 })
    expect(moved.segments[0]?.tangentStart).toEqual({ x: 3, y: 4 })
    const stretched = transformVectorNetwork(scaled(2, 3), curved)
    expect(stretched.segments[0]?.tangentStart).toEqual({ x: 6, y: 12 })
    expect(curved.vertices[1]).toEqual({ x: 1, y: 0 })
  })

  it('normalises segments to exactly four fields and missing regions to none', () => {
    const loose = { vertices: triangle.vertices, segments: [{ start: 0, end: 1, extra: true }] } as unknown as VectorNetwork
    const normal = normalizeVectorNetwork(loose)
    expect(normal.segments).toEqual([seg(0, 1)])
    expect(normal.regions).toEqual([])
    expect(normal.vertices).toBe(loose.vertices)
  })

  it('clones deeply and compares structurally, NaN equal to NaN', () => {
    const copy = cloneVectorNetwork(triangle)
    expect(vectorNetworksEqual(copy, triangle)).toBe(true)
    ;(copy.regions[0]?.loops[0] as number[])[0] = 1
    expect(triangle.regions[0]?.loops[0]).toEqual([0, 1])
    expect(vectorNetworksEqual(copy, triangle)).toBe(false)
    const withNaN = (): VectorNetwork => ({ vertices: [{ x: NaN, y: 0 }], segments: [], regions: [] })
    expect(vectorNetworksEqual(withNaN(), withNaN())).toBe(true)
    const withCap: VectorNetwork = { vertices: [{ x: NaN, y: 0, strokeCap: 'ROUND' }], segments: [], regions: [] }
    expect(vectorNetworksEqual(withNaN(), withCap)).toBe(false)
  })
})
