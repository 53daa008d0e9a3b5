import { expect, it } from 'vitest'
import { dropIndex } from './drop-index'

const pages = ['1', '2', '3', '4']
const reorder = (operation: 'reorder-before' | 'reorder-after' | 'combine', blocked = false) => ({ operation, blocked, axis: 'vertical' as const })

it.each([
  ['the first below the third', '1', '3', reorder('reorder-after'), 2],
  ['the fourth above the second', '4', '2', reorder('reorder-before'), 1],
  ['the first above the third', '1', '3', reorder('reorder-before'), 1],
  ['the fourth below the second', '4', '2', reorder('reorder-after'), 2],
  ['the second above the third (its own place)', '2', '3', reorder('reorder-before'), null],
  ['a row on itself', '2', '2', reorder('reorder-after'), null],
  ['a blocked instruction', '1', '3', reorder('reorder-after', true), null],
  ['an instruction that is no reorder', '1', '3', reorder('combine'), null],
  ['a row not in the list', '9', '3', reorder('reorder-after'), null],
] as const)('dropping %s gives %s', (_name, source, target, instruction, expected) => {
  expect(dropIndex(pages, source, target, instruction, 'vertical')).toBe(expected)
})
