// Which interface language is shown: the one the user chose (kept in local storage), else the
// browser's.
import { atom, computed } from 'nanostores'
import { LOCALE_STORAGE_KEY, readStorageItem, writeStorageItem } from '../../platform/storage/local-storage'
import { browserLanguages, chooseBrowserLocale, isLocale, type Locale } from './locales'

function readStoredLocale(): Locale | undefined {
  const stored = readStorageItem(LOCALE_STORAGE_KEY)
  // Anything but an exact code is ignored and left in storage.
  return isLocale(stored) ? stored : undefined
}

const storedLocale = atom<Locale | undefined>(readStoredLocale())
const browserLocale = atom<Locale>(chooseBrowserLocale(browserLanguages()))

export const locale = computed([storedLocale, browserLocale], (stored, browser) => stored ?? browser)

/** Switches every namespace to `next` and remembers the choice; an unknown code is ignored. */
export function setLocale(next: Locale): void {
  if (!isLocale(next)) return
  storedLocale.set(next)
  writeStorageItem(LOCALE_STORAGE_KEY, next)
}
