import { expect, it } from 'vitest'
import { sanitizeExportName, uniqueName } from './export-names'

it.each([
  ['a/b..c.png', 'a_b_c.png'],
  ['.hidden', 'hidden'],
  ['\u0001\u007f', 'export'],
  ['  x\\\\y  ', 'x_y'],
  ['../evil', '__evil'],
])('%j is saved as %j', (name, safe) => {
  expect(sanitizeExportName(name)).toBe(safe)
})

it('a name already used gets the first free number before its last dot', () => {
  const used = new Set<string>()
  expect(['Card.png', 'Card.png', 'Card.png', 'README', 'README'].map((name) => uniqueName(name, used))).toEqual([
    'Card.png',
    'Card (2).png',
    'Card (3).png',
    'README',
    'README (2)',
  ])
})
