// Which fallback script a character needs. Detector A (fallback decisions) works on code point ranges plus the
// Traditional-only set; detector B (text scans) works on Unicode script properties.
import { TRADITIONAL_ONLY_CHARACTERS } from './traditional-only'

export type FallbackScript = 'arabic' | 'cjk' | 'cjk-sc' | 'cjk-tc' | 'cjk-jp' | 'cjk-kr'
export const CJK_SCRIPTS: readonly FallbackScript[] = ['cjk', 'cjk-sc', 'cjk-tc', 'cjk-jp', 'cjk-kr']

const HAN = /\p{Script=Han}/u
const ARABIC_SCRIPT = /\p{Script=Arabic}/u
const HANGUL_SCRIPT = /\p{Script=Hangul}/u
const KANA_SCRIPT = /[\p{Script=Hiragana}\p{Script=Katakana}]/u

const ARABIC_RANGES: readonly [number, number][] = [
  [0x0600, 0x06ff],
  [0x0750, 0x077f],
  [0x08a0, 0x08ff],
  [0xfb50, 0xfdff],
  [0xfe70, 0xfeff],
]

const inRange = (cp: number, from: number, to: number) => cp >= from && cp <= to

export function isArabicCodePoint(cp: number): boolean {
  return ARABIC_RANGES.some(([from, to]) => inRange(cp, from, to))
}
export const isKana = (cp: number) => inRange(cp, 0x3040, 0x30ff)
export const isHangulSyllable = (cp: number) => inRange(cp, 0xac00, 0xd7af)
export const isHan = (character: string) => HAN.test(character)
export const isTraditionalOnly = (character: string) => TRADITIONAL_ONLY_CHARACTERS.has(character)

export function cjkScriptForLanguage(language?: string | null): FallbackScript | undefined {
  if (!language) return undefined
  const [primary, ...rest] = language.toLowerCase().replace(/_/g, '-').split('-')
  if (primary === 'ja') return 'cjk-jp'
  if (primary === 'ko') return 'cjk-kr'
  if (primary === 'zh') return rest.some((tag) => ['hant', 'tw', 'hk', 'mo'].includes(tag)) ? 'cjk-tc' : 'cjk-sc'
  return undefined
}

/** Detector A: for fallback decisions. */
export function fallbackScriptOf(character: string, language?: string | null): FallbackScript | undefined {
  const cp = character.codePointAt(0) ?? 0
  if (isArabicCodePoint(cp)) return 'arabic'
  if (isHangulSyllable(cp)) return 'cjk-kr'
  if (isKana(cp)) return 'cjk-jp'
  const han = isHan(character)
  const fromLanguage = cjkScriptForLanguage(language)
  if (han && fromLanguage) return fromLanguage
  if (isTraditionalOnly(character)) return 'cjk-tc'
  return han ? 'cjk-sc' : undefined
}

/** Detector B: for text scans. */
export function scanScriptOf(character: string, language?: string | null): FallbackScript | undefined {
  if (ARABIC_SCRIPT.test(character)) return 'arabic'
  if (HANGUL_SCRIPT.test(character)) return 'cjk-kr'
  if (KANA_SCRIPT.test(character)) return 'cjk-jp'
  if (HAN.test(character)) return cjkScriptForLanguage(language) ?? 'cjk-sc'
  return undefined
}
