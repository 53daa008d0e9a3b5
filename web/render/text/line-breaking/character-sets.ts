// Character classes the line-breaking rules use.

export const KINSOKU_LINE_START = new Set('，．！：；？、。・）〕〉》」』】〗〙〛ー々〻ゝゞヽヾ')
export const OPENING_PUNCTUATION = new Set('"([{¡¿“‘‚„«‹⸘（〔〈《「『【〖〘〚\'’')
export const CLOSING_PUNCTUATION = new Set('.,!?:;،؛؟।॥၊။၌၍၏)]}%"”’»›…')
export const CLOSING_QUOTES = new Set('”’»›」』】》〉〕）')
export const NUMERIC_PUNCTUATION = new Set(':-/×,.+–—')
export const DASHES = new Set('-‐–—')
export const GLUE = new Set('\u00a0\u202f\u2060\ufeff')
export const ZERO_WIDTH_BREAK = '\u200b'
export const SOFT_HYPHEN = '\u00ad'

const CURRENCY_RANGES: readonly [number, number][] = [
  [36, 37], [43, 43], [92, 92], [162, 165], [176, 177], [1423, 1423], [1545, 1547], [1642, 1642], [2046, 2047],
  [2546, 2547], [2553, 2555], [2801, 2801], [3065, 3065], [3449, 3449], [3647, 3647], [6107, 6107], [8240, 8247],
  [8279, 8279], [8352, 8399], [8451, 8451], [8457, 8457], [8470, 8470], [8722, 8723], [43064, 43064], [65020, 65020],
  [65129, 65130], [65284, 65285], [65504, 65505], [65509, 65510], [73693, 73696], [123647, 123647], [126124, 126124],
  [126128, 126128],
]

// The 2A700–2EBEF range is the published sub-blocks Extension C to F (and I), without the unassigned gaps.
const CJK_RANGES: readonly [number, number][] = [
  [0x4e00, 0x9fff], [0x3400, 0x4dbf], [0x20000, 0x2a6df], [0x2a700, 0x2b73f], [0x2b740, 0x2b81f], [0x2b820, 0x2ceaf],
  [0x2ceb0, 0x2ebef], [0x2f800, 0x2fa1f], [0x30000, 0x323af], [0xf900, 0xfaff], [0x3000, 0x303f], [0x3040, 0x309f],
  [0x30a0, 0x30ff], [0x3130, 0x318f], [0xac00, 0xd7af], [0xff00, 0xffef],
]

const inRanges = (ranges: readonly [number, number][], code: number) => ranges.some(([from, to]) => code >= from && code <= to)

export const isCurrency = (character: string): boolean => inRanges(CURRENCY_RANGES, character.codePointAt(0) ?? -1)
export const isCJKCharacter = (character: string): boolean => inRanges(CJK_RANGES, character.codePointAt(0) ?? -1)

export function containsCJK(text: string): boolean {
  for (const character of text) if (isCJKCharacter(character)) return true
  return false
}

const ARABIC = /\p{Script=Arabic}/u
const DIGIT = /\p{Nd}/u
const COMBINING = /^\p{M}+$/u

export const isArabic = (text: string): boolean => ARABIC.test(text)
export const isCombiningMarks = (text: string): boolean => COMBINING.test(text)
export const hasDigit = (text: string): boolean => DIGIT.test(text)

const every = (text: string, test: (character: string) => boolean): boolean => {
  if (text === '') return false
  for (const character of text) if (!test(character)) return false
  return true
}

export const isOnly = every

/** Made only of digits and numeric punctuation, with at least one digit. */
export const isNumber = (text: string): boolean => hasDigit(text) && every(text, (character) => DIGIT.test(character) || NUMERIC_PUNCTUATION.has(character))

export const lastCharacter = (text: string): string => Array.from(text).at(-1) ?? ''
export const firstCharacter = (text: string): string => (text === '' ? '' : String.fromCodePoint(text.codePointAt(0)!))
