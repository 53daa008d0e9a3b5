import { expect, it } from 'vitest'
import { MIXED } from '../selection/mixed'
import { nextPin } from './use-constraint-controls'

it.each([
  ['STRETCH', 'leading', true, 'MAX'],
  ['SCALE', 'trailing', true, 'MAX'],
  ['MIN', 'leading', true, 'CENTER'],
  ['MAX', 'leading', true, 'STRETCH'],
  [MIXED, 'leading', true, 'MIN'],
  ['STRETCH', 'leading', false, 'MIN'],
  ['CENTER', 'trailing', false, 'MAX'],
] as const)('pinning %s on the %s side (additive %s) gives %s', (current, side, additive, expected) => {
  expect(nextPin(current, side, additive)).toBe(expected)
})
