// The interface languages and how a browser's language list maps onto them.

export const availableLocales = ['en', 'de', 'es', 'fr', 'it', 'ja', 'pl', 'ru', 'zh-CN'] as const

export type Locale = (typeof availableLocales)[number]

export const BASE_LOCALE = 'en' satisfies Locale

export const localeLabels: Readonly<Record<Locale, string>> = {
  en: 'English',
  de: 'Deutsch',
  es: 'Español',
  fr: 'Français',
  it: 'Italiano',
  ja: '日本語',
  pl: 'Polski',
  ru: 'Русский',
  'zh-CN': '中文（简体）',
}

export function isLocale(value: unknown): value is Locale {
  return typeof value === 'string' && (availableLocales as readonly string[]).includes(value)
}

function byLowerCase(tag: string): Locale | undefined {
  return availableLocales.find((code) => code.toLowerCase() === tag)
}

/** The first language tag that names a locale, exactly or by its part before the first "-"; else `en`. */
export function chooseBrowserLocale(languages: readonly string[]): Locale {
  for (const language of languages) {
    const tag = language.toLowerCase()
    const match = byLowerCase(tag) ?? byLowerCase(tag.split('-')[0] ?? '')
    if (match) return match
  }
  return BASE_LOCALE
}

/** The browser's preferred languages, most wanted first. */
export function browserLanguages(): string[] {
  if (typeof navigator === 'undefined') return []
  if (navigator.languages?.length) return [...navigator.languages]
  return navigator.language ? [navigator.language] : []
}
