import { describe, expect, it } from 'vitest'
import type { VectorNetwork } from '../nodes/vector-types'
import { cubicExtremaParams, vectorNetworkBounds } from './network-bounds'

const arch: VectorNetwork = {
  vertices: [{ x: 0, y: 0 }, { x: 100, y: 0 }],
  segments: [{ start: 0, end: 1, tangentStart: { x: 0, y: 50 }, tangentEnd: { x: 0, y: 50 } }],
  regions: [],
}

describe('vectorNetworkBounds', () => {
  it.each<[string, VectorNetwork, { x: number; y: number; width: number; height: number }]>([
    ['no vertices', { vertices: [], segments: [], regions: [] }, { x: 0, y: 0, width: 0, height: 0 }],
    ['one vertex', { vertices: [{ x: 3, y: 4 }], segments: [], regions: [] }, { x: 3, y: 4, width: 0, height: 0 }],
    ['a curve reaches its extreme, not its control points', arch, { x: 0, y: 0, width: 100, height: 37.5 }],
  ])('%s', (_name, network, expected) => {
    const bounds = vectorNetworkBounds(network)
    expect(bounds.x).toBeCloseTo(expected.x)
    expect(bounds.y).toBeCloseTo(expected.y)
    expect(bounds.width).toBeCloseTo(expected.width)
    expect(bounds.height).toBeCloseTo(expected.height)
  })

  it('finds no extreme for a straight run and at most two inside (0, 1)', () => {
    expect(cubicExtremaParams(0, 1, 2, 3)).toEqual([])
    expect(cubicExtremaParams(0, 50, 50, 0)).toEqual([0.5])
    expect(cubicExtremaParams(0, 100, -100, 0)).toHaveLength(2)
  })
})
