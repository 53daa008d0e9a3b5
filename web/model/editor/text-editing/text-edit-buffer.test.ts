import { describe, expect, it } from 'vitest'
import { TextEditBuffer } from './text-edit-buffer'

function buffer(text: string, cursor: number, anchor: number | null = null, direction: 'LTR' | 'RTL' = 'LTR') {
  const edit = new TextEditBuffer(text, direction)
  edit.cursor = cursor
  edit.selectionAnchor = anchor
  return edit
}

describe('caret steps', () => {
  it('starts at the end of the text with nothing selected', () => {
    const edit = new TextEditBuffer('Hello')
    expect([edit.cursor, edit.hasSelection()]).toEqual([5, false])
  })

  it.each([
    ['word right from 2', 2, 'moveWordRight', 6],
    ['word left from 8', 8, 'moveWordLeft', 6],
    ['left in right-to-left text', 2, 'moveLeft', 3],
  ] as const)('%s', (_, from, move, to) => {
    const edit = buffer('hello world', from, null, move === 'moveLeft' ? 'RTL' : 'LTR')
    edit[move]()
    expect(edit.cursor).toBe(to)
  })

  it('with a selection Left collapses to its start; Shift+Left extends it by one', () => {
    const collapse = buffer('abcdef', 4, 1)
    collapse.moveLeft()
    expect([collapse.cursor, collapse.hasSelection()]).toEqual([1, false])
    const extend = buffer('abcdef', 4, 1)
    extend.moveLeft(true)
    expect(extend.selectionRange()).toEqual([1, 3])
  })

  it.each([
    ['a skin-toned emoji', 'ok👍🏽', 'ok'],
    ['a flag', 'go🇸🇮', 'go'],
    ['a combining accent', 'cafe\u0301', 'caf'],
  ])('backspace after %s removes it whole and leaves no lone surrogate', (_, text, left) => {
    const edit = new TextEditBuffer(text)
    edit.remove(false)
    expect(edit.text).toBe(left)
    expect(edit.cursor).toBe(left.length)
    edit.placeCursor(0)
    edit.moveRight()
    edit.moveRight()
    edit.moveRight()
    expect(edit.cursor).toBe(left.length)
  })

  it('a caret placed inside a cluster stands before it', () => {
    const edit = new TextEditBuffer('a👍🏽b')
    edit.placeCursor(2)
    expect(edit.cursor).toBe(1)
  })
})

describe('edits', () => {
  it('typing replaces the selection and leaves the caret after the typed text', () => {
    const edit = buffer('hello world', 11, 6)
    edit.insert('there')
    expect([edit.text, edit.cursor, edit.selectionAnchor]).toEqual(['hello there', 11, null])
  })

  it('delete at the end and backspace at the start remove nothing', () => {
    const edit = buffer('abc', 3)
    edit.remove(true)
    edit.placeCursor(0)
    edit.remove(false)
    expect(edit.text).toBe('abc')
  })
})
