// @vitest-environment happy-dom
import { beforeEach, expect, test, vi } from 'vitest'
import { fillPlaceholders } from './catalogue'

test.each([
  { text: 'Close {name}', values: { name: 'Cover.fig' }, expected: 'Close Cover.fig' },
  { text: 'Close {name}', values: {}, expected: 'Close {name}' },
  { text: 'Close {name}', values: undefined, expected: 'Close {name}' },
  { text: '{n} of {n}', values: { n: 3 }, expected: '3 of 3' },
  { text: 'Failed: {error}', values: { error: "cost $& and $' stay" }, expected: "Failed: cost $& and $' stay" },
  { text: 'Page {number}', values: { number: 0 }, expected: 'Page 0' },
])('fills $text with $values', ({ text, values, expected }) => {
  expect(fillPlaceholders(text, values)).toBe(expected)
})

beforeEach(() => {
  localStorage.clear()
  vi.resetModules()
  vi.restoreAllMocks()
})

async function loadWith(stored: string | null, languages: string[]) {
  if (stored !== null) localStorage.setItem('brivel-design-locale', stored)
  vi.spyOn(navigator, 'languages', 'get').mockReturnValue(languages)
  const store = await import('./locale-store')
  const { updatesMessages } = await import('./namespaces/updates')
  return { ...store, updatesMessages }
}

test.each([
  { stored: null, languages: ['de-AT', 'en-US'], expected: 'de' },
  { stored: 'ja', languages: ['de-AT'], expected: 'ja' },
  { stored: 'DE', languages: ['fr-CA'], expected: 'fr' },
  { stored: 'klingon', languages: [], expected: 'en' },
])('stored $stored with browser $languages starts in $expected', async ({ stored, languages, expected }) => {
  const { locale } = await loadWith(stored, languages)
  expect(locale.get()).toBe(expected)
  expect(localStorage.getItem('brivel-design-locale')).toBe(stored)
})

test('a namespace shows English until the chosen translation has loaded, then switches', async () => {
  const { setLocale, updatesMessages } = await loadWith(null, ['en-GB'])
  const seen: string[] = []
  const unsubscribe = updatesMessages.subscribe((texts) => seen.push(texts.upToDate))
  setLocale('de')
  expect(localStorage.getItem('brivel-design-locale')).toBe('de')
  expect(seen).toEqual(['Brivel Design is up to date'])
  await vi.waitFor(() => expect(seen.at(-1)).toBe('Brivel Design ist auf dem neuesten Stand'))
  expect(updatesMessages.get().available({ version: '1.2.0' })).toBe('Brivel Design 1.2.0 ist verfügbar.')
  unsubscribe()
})

test('a load that finishes after the locale changed again does not apply', async () => {
  const { setLocale, updatesMessages, locale } = await loadWith(null, ['en'])
  const seen: string[] = []
  const unsubscribe = updatesMessages.subscribe((texts) => seen.push(texts.upToDate))
  setLocale('ru')
  setLocale('en')
  // Let the Russian file arrive and its load finish.
  await import('./translations/ru')
  await new Promise((resolve) => setTimeout(resolve))
  expect(locale.get()).toBe('en')
  expect(seen.at(-1)).toBe('Brivel Design is up to date')
  unsubscribe()
})
