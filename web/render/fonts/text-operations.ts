// Direction and letter case of text nodes.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { TextCase } from '../../model/graph/nodes/text-types'

const RTL = /[\p{Script=Arabic}\p{Script=Hebrew}\p{Script=Syriac}\p{Script=Thaana}\p{Script=Nko}\p{Script=Adlam}]/u
const LTR = /[\p{Script=Latin}\p{Script=Cyrillic}\p{Script=Greek}]/u

export function resolveTextDirection(direction: string, text: string): string {
  if (direction !== 'AUTO') return direction
  for (const character of text) {
    if (RTL.test(character)) return 'RTL'
    if (LTR.test(character)) return 'LTR'
  }
  return 'LTR'
}

export function nodeTextDirection(node: Pick<SceneNode, 'textDirection' | 'text'>): string {
  return resolveTextDirection(node.textDirection, node.text)
}

export function layoutDirectionOf(node: Pick<SceneNode, 'layoutDirection'>, fallback = 'LTR'): string {
  const direction = node.layoutDirection as string | undefined
  return !direction || direction === 'AUTO' ? fallback : direction
}

const WORD_PART = /[\p{L}\p{M}\p{Nd}]/u
const WORD_START = /[\p{L}\p{Nd}]/u

/** Each source character with its case-mapped text (possibly several characters, e.g. ß → SS). */
export function caseMappedCharacters(text: string, textCase: TextCase | string, locale?: string | null): { text: string; index: number }[] {
  const result: { text: string; index: number }[] = []
  let inWord = false
  let index = 0
  for (const character of text) {
    let mapped = character
    const lang = locale ?? undefined
    if (textCase === 'UPPER') mapped = character.toLocaleUpperCase(lang)
    else if (textCase === 'LOWER') mapped = character.toLocaleLowerCase(lang)
    else if (textCase === 'TITLE') {
      mapped = inWord ? character.toLocaleLowerCase(lang) : WORD_START.test(character) ? character.toLocaleUpperCase(lang) : character
      inWord = inWord ? WORD_PART.test(character) : WORD_START.test(character)
    }
    result.push({ text: mapped, index })
    index += character.length
  }
  return result
}

export function applyTextCase(text: string, textCase: TextCase | string, locale?: string | null): string {
  return caseMappedCharacters(text, textCase, locale)
    .map((entry) => entry.text)
    .join('')
}
