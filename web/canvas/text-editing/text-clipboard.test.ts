// @vitest-environment happy-dom
import { afterEach, expect, it, vi } from 'vitest'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { useTextClipboard } from './text-clipboard'
import type { TextInputStore } from './text-edit-operations'

const node = (id: string) => ({ id }) as SceneNode

/** A clipboard read that resolves when the test says so, and a text input whose edited node the test moves. */
function setup() {
  let answer: (text: string) => void = () => {}
  vi.spyOn(navigator.clipboard, 'readText').mockImplementation(() => new Promise((resolve) => (answer = resolve)))
  let editing: SceneNode | null = node('a')
  const inserted: string[] = []
  const clipboard = useTextClipboard({
    store: { textEditing: { textEditor: null } } as unknown as TextInputStore,
    operations: { getEditingNode: () => editing, insertText: (text, target) => void inserted.push(`${target.id}:${text}`), deleteText: () => {} },
    resetBlink: () => {},
  })
  return { clipboard, inserted, answer: (text: string) => answer(text), editNode: (next: SceneNode | null) => void (editing = next) }
}

afterEach(() => vi.restoreAllMocks())

it.each([
  ['the same text is still edited: the text goes in', node('a'), ['a:pasted']],
  ['the edit moved to another text: nothing goes in', node('b'), []],
  ['the edit ended: nothing goes in', null, []],
])('a paste read that resolves after %s', async (_, editedThen, expected) => {
  const { clipboard, inserted, answer, editNode } = setup()
  const pasting = clipboard.handlePaste(node('a'))
  editNode(editedThen)
  answer('pasted')
  await pasting
  expect(inserted).toEqual(expected)
})

it('a refused read only warns', async () => {
  const { clipboard, inserted } = setup()
  vi.spyOn(navigator.clipboard, 'readText').mockRejectedValue(new Error('denied'))
  const warn = vi.spyOn(console, 'warn').mockImplementation(() => {})
  await clipboard.handlePaste(node('a'))
  expect(warn).toHaveBeenCalledWith('Clipboard access denied:', expect.any(Error))
  expect(inserted).toEqual([])
})
