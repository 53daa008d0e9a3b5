import { expect, test } from 'vitest'
import type { TextPathData } from '../../model/graph/nodes/text-types'
import { coveredInterval, fitTextPathBox, nearestPointOnPath, pointAtLength, sampleTextPath, textPathOutline, textPathSvgData } from './text-path'

const vertex = (x: number, y: number) => ({ x, y })
const straight = () => ({ start: 0, end: 1, tangentStart: vertex(0, 0), tangentEnd: vertex(0, 0) })

/** A line from (0, 0) to (100, 0) in a 100 × 100 normalised space. */
const line: Pick<TextPathData, 'network' | 'normalizedSize'> = {
  network: { vertices: [vertex(0, 0), vertex(100, 0)], segments: [straight()], regions: [] },
  normalizedSize: { x: 100, y: 100 },
}
/** A closed square of side 100. */
const square: Pick<TextPathData, 'network' | 'normalizedSize'> = {
  network: {
    vertices: [vertex(0, 0), vertex(100, 0), vertex(100, 100), vertex(0, 100)],
    segments: [0, 1, 2, 3].map((i) => ({ start: i, end: (i + 1) % 4, tangentStart: vertex(0, 0), tangentEnd: vertex(0, 0) })),
    regions: [],
  },
  normalizedSize: { x: 100, y: 100 },
}
const box = { x: 10, y: 20, width: 200, height: 100 }

test('path data is scaled into the box, with a move only where a segment does not continue the last', () => {
  expect(textPathSvgData(line, box)).toBe('M10 20 C10 20 210 20 210 20')
  expect(textPathSvgData(square, { x: 0, y: 0, width: 100, height: 100 })!.match(/M/g)).toHaveLength(1)
  expect(textPathSvgData({ ...line, normalizedSize: { x: 0, y: 100 } }, box)).toBeUndefined()
  expect(textPathSvgData({ ...line, network: { ...line.network, segments: [{ ...line.network.segments[0]!, end: 7 }] } }, box)).toBeUndefined()
})

test('sampling measures the length, knows closed paths and answers points by arc length', () => {
  const open = sampleTextPath(textPathSvgData(line, box))!
  expect(open.length).toBeCloseTo(200, 3)
  expect(open.closed).toBe(false)
  expect(open.xs).toHaveLength(401)
  expect(pointAtLength(open, 500).x).toBeCloseTo(210, 6)
  expect(pointAtLength(open, 500).s).toBeCloseTo(200, 6)
  const closed = sampleTextPath(textPathSvgData(square, { x: 0, y: 0, width: 100, height: 100 }))!
  expect(closed.closed).toBe(true)
  expect(pointAtLength(closed, 450).s).toBeCloseTo(50, 6)
  expect(sampleTextPath('not a path')).toBeUndefined()
  expect(sampleTextPath('M0 0')).toBeUndefined()
})

test('the nearest point lies on the path beside the given point', () => {
  const path = sampleTextPath(textPathSvgData(line, box))!
  const nearest = nearestPointOnPath(path, 60.3, 80)
  // The measurer approximates arc length on cubics to about a tenth of a pixel.
  expect(Math.abs(nearest.x - 60.3)).toBeLessThan(0.1)
  expect(nearest.y).toBeCloseTo(20, 6)
  expect(Math.abs(nearest.s - 50.3)).toBeLessThan(0.1)
})

test.each([
  ['open: from the first to the last glyph', [30, 10, 90], false, [10, 90]],
  ['closed: glyphs at 10 and 90 cover 90 to 110 across the start', [10, 90], true, [90, 110]],
  ['closed: the wrap-around gap is the largest', [40, 50, 60], true, [40, 60]],
] as const)('covered interval, %s', (_name, positions, closed, interval) => {
  expect(coveredInterval(positions, 100, closed)).toEqual(interval)
})

test('the fitted box moves the path onto glyphs drawn 5 px below it', () => {
  const glyphs = [30, 80, 130, 180].map((x) => ({ x, y: 25, fontSize: 12, rotation: 0 }))
  const fitted = fitTextPathBox(line, box, glyphs)
  expect(fitted.y).toBeCloseTo(25, 1)
  expect(fitted.width).toBeCloseTo(200, 0)
  expect(fitTextPathBox(line, box, glyphs)).toBe(fitted)
})

test('the outline runs 0.72 × size above upright glyphs and 0.14 × size below, margins included', () => {
  const glyphs = [50, 100].map((x) => ({ x, y: 20, fontSize: 10, rotation: 0 }))
  const outline = textPathOutline(line, box, glyphs)!
  expect(outline).toHaveLength(49 * 4)
  expect(Math.abs(outline[0]! - 47)).toBeLessThan(0.2)
  expect(outline[1]).toBeCloseTo(20 - 7.2, 3)
  expect(Math.abs(outline[96]! - 103)).toBeLessThan(0.2)
  expect(outline.at(-1)).toBeCloseTo(20 + 1.4, 3)
  expect(textPathOutline(line, box, [{ x: 50, y: 20, fontSize: 0, rotation: 0 }])).toBeUndefined()
  expect(textPathOutline(line, box, [])).toBeUndefined()
})
