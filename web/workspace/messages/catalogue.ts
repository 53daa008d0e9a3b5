// Message namespaces: English texts are declared inline with `defineMessages`; the other locales'
// texts load on first use, one file per locale holding every namespace.
import { createI18n, strings, transform, type Messages, type params as libraryParams, type Translations } from '@nanostores/i18n'
import { locale } from './locale-store'
import { BASE_LOCALE, type Locale } from './locales'
import type { LocaleTranslations } from './translation-types'

const translationFiles: Record<Exclude<Locale, 'en'>, () => Promise<{ default: LocaleTranslations }>> = {
  de: () => import('./translations/de'),
  es: () => import('./translations/es'),
  fr: () => import('./translations/fr'),
  it: () => import('./translations/it'),
  ja: () => import('./translations/ja'),
  pl: () => import('./translations/pl'),
  ru: () => import('./translations/ru'),
  'zh-CN': () => import('./translations/zh-CN'),
}

const i18n = createI18n<Locale, Locale>(locale, {
  baseLocale: BASE_LOCALE,
  async get(code) {
    if (code === BASE_LOCALE) return {}
    // A failed load is left to reject: the global error capture reports it and the texts stay as shown.
    const file = await translationFiles[code]()
    return file.default
  },
})

/** Replaces every `{name}` with its value, taken literally; placeholders without a value stay. */
export function fillPlaceholders(text: string, values: Record<string, unknown> | undefined): string {
  let result = text
  for (const [name, value] of Object.entries(values ?? {})) {
    if (value !== undefined) result = result.split(`{${name}}`).join(String(value))
  }
  return result
}

/** Declares a template text with `{name}` placeholders. */
export const params = transform((_locale, translation, values: Record<string, unknown>) =>
  strings(translation, (text) => fillPlaceholders(text, values)),
) as typeof libraryParams

const englishTexts = new Map<string, Readonly<Record<string, string>>>()

export function defineMessages<Body extends Translations>(name: string, english: Body): Messages<Body> {
  const texts: Record<string, string> = {}
  for (const [key, value] of Object.entries(english)) {
    texts[key] = typeof value === 'string' ? value : (value as unknown as { input: string }).input
  }
  englishTexts.set(name, texts)
  return i18n(name, english)
}

/** The English texts of every declared namespace, by namespace name. */
export function declaredEnglishTexts(): ReadonlyMap<string, Readonly<Record<string, string>>> {
  return englishTexts
}
