import { describe, expect, test } from 'vitest'
import { layerSelectOptions, nextLayerSelection } from './layer-selection'

const rows = ['a', 'b', 'c', 'd', 'e', 'f', 'g']

describe('nextLayerSelection', () => {
  test.each([
    ['range without anchor selects only the target', [], null, 'e', { range: true }, ['e'], null],
    ['range from the anchor selects the rows between, both included', ['c'], 'c', 'g', { range: true }, ['c', 'd', 'e', 'f', 'g'], 'c'],
    ['range upwards', ['f'], 'f', 'd', { range: true }, ['d', 'e', 'f'], 'f'],
    ['additive range keeps the previous selection', ['a'], 'c', 'd', { range: true, additive: true }, ['a', 'c', 'd'], 'c'],
    ['range from an anchor without a row selects only the target', ['x'], 'x', 'd', { range: true }, ['d'], 'x'],
    ['additive click on a selected row removes it', ['b', 'c'], 'b', 'c', { additive: true }, ['b'], 'c'],
    ['additive click on another row adds it', ['b'], 'b', 'e', { additive: true }, ['b', 'e'], 'e'],
    ['plain click selects only the target', ['a', 'b'], 'a', 'f', {}, ['f'], 'f'],
  ] as const)('%s', (_name, current, anchor, target, options, selected, nextAnchor) => {
    const result = nextLayerSelection(rows, new Set(current), anchor, target, layerSelectOptions(options))
    expect([...result.selected]).toEqual(selected)
    expect(result.anchor).toBe(nextAnchor)
  })

  test('a boolean option is additive without range', () => {
    expect(layerSelectOptions(true)).toEqual({ additive: true, range: false })
  })
})
