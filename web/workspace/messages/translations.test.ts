// Every locale translates every key of every namespace, with the same placeholders as English.
import { expect, test } from 'vitest'
import { declaredEnglishTexts } from './catalogue'
import { availableLocales } from './locales'
import './namespaces'

function placeholders(text: string): string[] {
  return [...text.matchAll(/\{(\w+)\}/g)].map((match) => match[1]!).sort()
}

const english = declaredEnglishTexts()

test('every namespace is declared', () => {
  expect([...english.keys()].sort()).toEqual(['canvasMenu', 'canvasPopovers', 'colorPicker', 'commands', 'common', 'design', 'fonts', 'home', 'leftPanels', 'libraries', 'menu', 'notifications', 'recovery', 'rename', 'rendering', 'settings', 'toolbar', 'updates', 'variables', 'workspace'])
})

test.each(availableLocales.filter((code) => code !== 'en'))('%s has every key with the same placeholders', async (code) => {
  const { default: translations } = (await import(`./translations/${code}.ts`)) as {
    default: Record<string, Record<string, string>>
  }
  expect(Object.keys(translations).sort()).toEqual([...english.keys()].sort())
  for (const [namespace, texts] of english) {
    const translated = translations[namespace]!
    expect(Object.keys(translated).sort(), namespace).toEqual(Object.keys(texts).sort())
    for (const [key, text] of Object.entries(texts)) {
      expect(translated[key]!.trim(), `${namespace}.${key}`).not.toBe('')
      expect(placeholders(translated[key]!), `${namespace}.${key}`).toEqual(placeholders(text))
    }
  }
})
