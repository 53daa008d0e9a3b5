// Where the caret goes in a text: one user-perceived character (a grapheme cluster, so an emoji with its
// modifiers or a flag is one step) or one word at a time. Indices are UTF-16 code units.
import { isWordBoundaryChar } from '../utilities/word-boundary'

let graphemes: Intl.Segmenter | undefined

/** The cluster boundaries of the text, 0 and its length included, in order. */
function boundaries(text: string): number[] {
  graphemes ??= new Intl.Segmenter(undefined, { granularity: 'grapheme' })
  const found = [...graphemes.segment(text)].map((segment) => segment.index)
  found.push(text.length)
  return found
}

/** The boundary before `index` (0 at the start). */
export function previousCaretStop(text: string, index: number): number {
  let stop = 0
  for (const boundary of boundaries(text)) {
    if (boundary >= index) break
    stop = boundary
  }
  return stop
}

/** The boundary after `index` (the length at the end). */
export function nextCaretStop(text: string, index: number): number {
  return boundaries(text).find((boundary) => boundary > index) ?? text.length
}

/** The index itself when it is a boundary, else the boundary before it: a caret never splits a cluster. */
export function caretStopAt(text: string, index: number): number {
  const clamped = Math.max(0, Math.min(text.length, index))
  return boundaries(text).includes(clamped) ? clamped : previousCaretStop(text, clamped)
}

const boundaryAt = (text: string, index: number) => isWordBoundaryChar(text[index] ?? '')

/** Over the boundary characters before the caret, then over the word: the start of the previous word. */
export function wordStartBefore(text: string, index: number): number {
  let at = index
  while (at > 0 && boundaryAt(text, at - 1)) at--
  while (at > 0 && !boundaryAt(text, at - 1)) at--
  return at
}

/** Over the rest of the word, then over the boundary characters: the start of the next word. */
export function wordStartAfter(text: string, index: number): number {
  let at = index
  while (at < text.length && !boundaryAt(text, at)) at++
  while (at < text.length && boundaryAt(text, at)) at++
  return at
}

/** The word around the index: [start, end) without the boundary characters on either side. */
export function wordAround(text: string, index: number): [number, number] {
  let start = index
  let end = index
  while (start > 0 && !boundaryAt(text, start - 1)) start--
  while (end < text.length && !boundaryAt(text, end)) end++
  return [start, end]
}
