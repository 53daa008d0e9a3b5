import { expect, test } from 'vitest'
import { parseEditorLayout } from './editor-layout'

test.each([
  ['[20,60,20]', [20, 60, 20]],
  ['[20,60]', [18, 64, 18]],
  ['[20,60,20,0]', [18, 64, 18]],
  ['[20,"60",20]', [18, 64, 18]],
  ['[20,null,20]', [18, 64, 18]],
  ['{"a":1}', [18, 64, 18]],
  ['not json', [18, 64, 18]],
  [null, [18, 64, 18]],
])('the stored layout %s reads as %j', (text, expected) => {
  expect(parseEditorLayout(text)).toEqual(expected)
})
