// The text a paragraph shapes: the node's text in pieces of one style each (gaps between style runs take the
// node's style), after the letter case, with the source index of every shaped character.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { TextRunStyle } from '../../model/graph/nodes/text-types'
import { caseMappedCharacters } from '../fonts/text-operations'

export interface ShapedCharacter {
  /** The case-mapped text of one source character (ß may become SS). */
  text: string
  /** UTF-16 index of the source character in the node's text. */
  index: number
}

export interface ShapedPiece {
  /** The run's style; nothing for text outside every run. */
  style: TextRunStyle | null
  text: string
  characters: ShapedCharacter[]
}

function firstAtOrAfter(characters: readonly ShapedCharacter[], index: number): number {
  let low = 0
  let high = characters.length
  while (low < high) {
    const middle = (low + high) >> 1
    if (characters[middle]!.index < index) low = middle + 1
    else high = middle
  }
  return low
}

export function shapedPieces(node: Pick<SceneNode, 'text' | 'textCase' | 'textLanguage' | 'styleRuns'>): ShapedPiece[] {
  const text = node.text ?? ''
  const mappings = new Map<string, ShapedCharacter[]>()
  // Title case depends on the word around a character, so each case maps the whole text once.
  const mapped = (textCase: string) => {
    let characters = mappings.get(textCase)
    if (!characters) {
      characters = caseMappedCharacters(text, textCase, node.textLanguage)
      mappings.set(textCase, characters)
    }
    return characters
  }
  const piece = (start: number, end: number, style: TextRunStyle | null): ShapedPiece | undefined => {
    if (end <= start) return undefined
    const all = mapped(style?.textCase ?? node.textCase)
    const characters = all.slice(firstAtOrAfter(all, start), firstAtOrAfter(all, end))
    return { style, text: characters.map((character) => character.text).join(''), characters }
  }
  const pieces: (ShapedPiece | undefined)[] = []
  let at = 0
  const runs = [...(node.styleRuns ?? [])].filter((run) => Number.isFinite(run.start) && Number.isFinite(run.length) && run.length > 0).sort((a, b) => a.start - b.start)
  for (const run of runs) {
    const start = Math.max(at, Math.min(text.length, run.start))
    const end = Math.min(text.length, run.start + run.length)
    pieces.push(piece(at, start, null), piece(start, end, run.style ?? {}))
    at = Math.max(at, end)
  }
  pieces.push(piece(at, text.length, null))
  return pieces.filter((entry): entry is ShapedPiece => entry !== undefined && entry.text.length > 0)
}
