// @vitest-environment happy-dom
import { expect, it, vi } from 'vitest'
import { useRenameField } from './use-rename-field'

const field = (value: string) => Object.assign(document.createElement('input'), { value })

it.each([
  ['a new name, trimmed', '  Cover  ', [['p1', 'Cover']]],
  ['an empty name', '   ', []],
  ['the old name', 'Page 1', []],
])('committing %s', (_name, typed, expected) => {
  const onCommit = vi.fn()
  const rename = useRenameField(onCommit)
  rename.start('p1', 'Page 1')
  rename.commit('p1', field(typed))
  expect(onCommit.mock.calls).toEqual(expected)
  expect(rename.editingId.value).toBeNull()
})

it('after Escape a blur commits nothing, and a commit for another row is ignored', () => {
  const onCommit = vi.fn()
  const rename = useRenameField(onCommit)
  rename.start('p1', 'Page 1')
  rename.commit('p2', field('Other'))
  expect(rename.editingId.value).toBe('p1')
  rename.onKeydown(new KeyboardEvent('keydown', { key: 'Escape' }))
  rename.commit('p1', field('Late'))
  expect(onCommit).not.toHaveBeenCalled()
})
