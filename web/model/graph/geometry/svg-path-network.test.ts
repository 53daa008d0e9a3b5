import { describe, expect, it } from 'vitest'
import { parseSvgPathStrict, svgPathToVectorNetwork } from './svg-path-network'

describe('svgPathToVectorNetwork', () => {
  it('shares vertices, closes with a line only when needed and fills closed subpaths', () => {
    const network = svgPathToVectorNetwork('M0 0 L10 0 L10 10 Z M0 0 L5 5 M20 20 h5 v5 h-5 z', 'EVENODD')
    expect(network.vertices).toEqual([
      { x: 0, y: 0 },
      { x: 10, y: 0 },
      { x: 10, y: 10 },
      { x: 5, y: 5 },
      { x: 20, y: 20 },
      { x: 25, y: 20 },
      { x: 25, y: 25 },
      { x: 20, y: 25 },
    ])
    expect(network.segments.map((segment) => [segment.start, segment.end])).toEqual([
      [0, 1], [1, 2], [2, 0], [0, 3], [4, 5], [5, 6], [6, 7], [7, 4],
    ])
    // The open subpath M0 0 L5 5 is no loop.
    expect(network.regions).toEqual([{ windingRule: 'EVENODD', loops: [[0, 1, 2], [4, 5, 6, 7]] }])
  })

  it('adds no closing line when the pen is within 0.001 of the start', () => {
    const network = svgPathToVectorNetwork('M0 0 L10 0 L0.0005 0 Z')
    expect(network.segments).toHaveLength(2)
  })

  it('keeps cubic control points as tangents and raises quadratics at two thirds', () => {
    const network = svgPathToVectorNetwork('M0 0 C1 2 3 4 6 0 Q9 3 12 0')
    expect(network.segments[0]).toMatchObject({ tangentStart: { x: 1, y: 2 }, tangentEnd: { x: -3, y: 4 } })
    expect(network.segments[1]).toMatchObject({ tangentStart: { x: 2, y: 2 }, tangentEnd: { x: -2, y: 2 } })
    expect(network.regions).toEqual([])
  })

  it('turns arcs into cubics and gives nothing for data that does not parse', () => {
    const arc = svgPathToVectorNetwork('M0 0 A5 5 0 0 1 10 0 Z')
    expect(arc.segments.length).toBeGreaterThan(1)
    expect(arc.segments[0]?.tangentStart).not.toEqual({ x: 0, y: 0 })
    expect(svgPathToVectorNetwork('M0 0 L x')).toEqual({ vertices: [], segments: [], regions: [] })
  })

  it('has no region for the rule NONE', () => {
    expect(svgPathToVectorNetwork('M0 0 L1 0 L1 1 Z', 'NONE').regions).toEqual([])
  })
})

describe('parseSvgPathStrict', () => {
  it.each([
    ['M0 0 L10 0 Q10 10 0 10 C0 5 0 5 0 0 Z', true, ''],
    ['m5 5 L10 10', true, ''],
    ['M0 0 l10 0', false, 'Unsupported path command l'],
    ['M0 0 H10', false, 'Unsupported path command H'],
    ['M0 0 A5 5 0 0 1 10 0', false, 'Unsupported path command A'],
    ['M0 0 L10 0 z', false, 'Unsupported path command z'],
  ])('%s', (d, ok, error) => {
    const result = parseSvgPathStrict(d, 'NONZERO')
    expect(result.ok).toBe(ok)
    if (!result.ok) expect(result.error).toBe(error)
  })

  it('reports the parser message for malformed data', () => {
    const result = parseSvgPathStrict('M0 0 L x', 'NONZERO')
    expect(result).toEqual({ ok: false, error: expect.stringContaining('param should start with') })
  })

  it('keeps open subpaths as loops unless the rule is NONE', () => {
    const open = parseSvgPathStrict('M0 0 L10 0 L10 10', 'EVENODD')
    expect(open.ok && open.network.regions).toEqual([{ windingRule: 'EVENODD', loops: [[0, 1]] }])
    const none = parseSvgPathStrict('M0 0 L10 0 L10 10', 'NONE')
    expect(none.ok && none.network.regions).toEqual([])
  })
})
