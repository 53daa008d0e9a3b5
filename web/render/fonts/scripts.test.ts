import { expect, test } from 'vitest'
import { fallbackSpec } from './fallback-specs'
import { cjkScriptForLanguage, fallbackScriptOf, scanScriptOf } from './scripts'
import { TRADITIONAL_ONLY_CHARACTERS } from './traditional-only'

test.each([
  ['中', 'zh-Hant-TW', 'cjk-tc'],
  ['中', 'ja', 'cjk-jp'],
  ['萬', undefined, 'cjk-tc'],
  ['万', undefined, 'cjk-sc'],
  ['中', 'en', 'cjk-sc'],
  ['あ', 'zh', 'cjk-jp'],
  ['한', undefined, 'cjk-kr'],
  ['م', undefined, 'arabic'],
  ['ﻻ', undefined, 'arabic'],
  ['A', 'ja', undefined],
])('detector A: %s (%s) → %s', (character, language, script) => {
  expect(fallbackScriptOf(character, language)).toBe(script)
})

test.each([
  ['萬', undefined, 'cjk-sc'],
  ['中', 'zh_HK', 'cjk-tc'],
  ['ㄱ', undefined, 'cjk-kr'],
  ['カ', undefined, 'cjk-jp'],
  ['ー', undefined, undefined],
  ['1', undefined, undefined],
])('detector B: %s (%s) → %s', (character, language, script) => {
  expect(scanScriptOf(character, language)).toBe(script)
})

test.each([
  ['ZH-hant', 'cjk-tc'],
  ['zh-CN', 'cjk-sc'],
  ['ko-KR', 'cjk-kr'],
  ['jp', undefined],
  ['', undefined],
])('cjkScriptForLanguage(%s) → %s', (language, script) => {
  expect(cjkScriptForLanguage(language)).toBe(script)
})

test('the Traditional-only set holds traditional forms and no simplified ones', () => {
  for (const character of '萬與專業叢東絲丟兩嚴龍龐龔龕龜') expect(TRADITIONAL_ONLY_CHARACTERS.has(character)).toBe(true)
  for (const character of '万与专业丛东丝丢两严龙中国人') expect(TRADITIONAL_ONLY_CHARACTERS.has(character)).toBe(false)
})

test.each([
  ['Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0)', 'PingFang SC'],
  ['Mozilla/5.0 (Windows NT 10.0; Win64; x64)', 'Microsoft YaHei'],
  ['Mozilla/5.0 (X11; Linux x86_64)', 'Noto Sans CJK SC'],
  [undefined, 'Noto Sans CJK SC'],
])('fallback platform from %s', (userAgent, first) => {
  expect(fallbackSpec('cjk-sc', userAgent).localFamilies[0]).toBe(first)
  expect(fallbackSpec('arabic', userAgent).localFamilies[0]).toBe('Noto Naskh Arabic')
})

test('no character below U+0600, in any letter case, belongs to a script with fallbacks (the page scan passes such text over)', () => {
  const found: string[] = []
  for (let cp = 0; cp < 0x0600; cp++) {
    const character = String.fromCodePoint(cp)
    for (const cased of [character, character.toUpperCase(), character.toLowerCase()]) {
      for (const each of cased) if (fallbackScriptOf(each) !== undefined) found.push(each)
    }
  }
  expect(found).toEqual([])
})
