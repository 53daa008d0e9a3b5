import { expect, test } from 'vitest'
import { chooseBrowserLocale } from './locales'

test.each([
  { languages: ['de-AT', 'en-US'], expected: 'de' },
  { languages: ['zh-TW'], expected: 'en' },
  { languages: ['zh-CN'], expected: 'zh-CN' },
  { languages: ['zh-cn'], expected: 'zh-CN' },
  { languages: ['pt-BR', 'fr'], expected: 'fr' },
  { languages: ['JA'], expected: 'ja' },
  { languages: ['ru-RU-x-private'], expected: 'ru' },
  { languages: [''], expected: 'en' },
  { languages: [], expected: 'en' },
])('$languages → $expected', ({ languages, expected }) => {
  expect(chooseBrowserLocale(languages)).toBe(expected)
})
