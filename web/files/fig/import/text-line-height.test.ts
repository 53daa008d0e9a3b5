import { expect, it } from 'vitest'
import { node } from '../test-support'
import { buildGraphFromNodeChanges } from './build-graph'

// A file laid out with a face that has a tall natural line (213.88 for a 141.93 size) stores that height with
// each line; the lines themselves are 0.87 × 141.93 apart.
const NATURAL = 213.88
const lines = { baselines: [{ lineY: 0, lineHeight: NATURAL }, { lineY: 123, lineHeight: NATURAL }] }

it.each([
  ['a multiple of the font size', { value: 0.87, units: 'RAW' }, 0.87 * 141.93],
  ['pixels', { value: 120, units: 'PIXELS' }, 120],
  ['a percentage, of the face’s natural line', { value: 100, units: 'PERCENT' }, NATURAL],
])('a text’s line height stored as %s is the advance between its lines', (_, lineHeight, expected) => {
  const graph = buildGraphFromNodeChanges(
    [node(0, 'DOCUMENT', null, ''), node(1, 'CANVAS', 0, '!'), node(2, 'TEXT', 1, '!', { fontSize: 141.93, lineHeight, textData: { characters: 'Text with Noise' }, derivedTextData: lines } as never)],
    [],
    [],
  )
  const text = [...graph.getAllNodes()].find((entry) => entry.type === 'TEXT')!
  expect(text.lineHeight).toBeCloseTo(expected, 2)
})
