// Messages in components: refs that follow the locale and the translations as they load.
import type { Messages, Translations } from '@nanostores/i18n'
import type { ReadableAtom } from 'nanostores'
import { getCurrentScope, onScopeDispose, shallowRef, type ShallowRef } from 'vue'
import { locale, setLocale } from './locale-store'
import { availableLocales, localeLabels, type Locale } from './locales'
import { messageNamespaces } from './namespaces'

/** A ref holding the store's value; it follows the store until the owning scope ends, else reads once. */
export function useStoreValue<Value>(store: ReadableAtom<Value>): Readonly<ShallowRef<Value>> {
  const value = shallowRef(store.get())
  if (getCurrentScope()) {
    const unsubscribe = store.subscribe((next) => {
      value.value = next
    })
    onScopeDispose(unsubscribe)
  }
  return value
}

type Namespaces = typeof messageNamespaces
type BodyOf<Store> = Store extends Messages<infer Body> ? Body : never

export type AllMessages = { [Name in keyof Namespaces]: Readonly<ShallowRef<BodyOf<Namespaces[Name]>>> } & {
  locale: Readonly<ShallowRef<Locale>>
  availableLocales: typeof availableLocales
  localeLabels: typeof localeLabels
  setLocale: typeof setLocale
}

export function useMessages<Body extends Translations>(store: Messages<Body>): Readonly<ShallowRef<Body>>
export function useMessages(): AllMessages
export function useMessages(store?: Messages): unknown {
  if (store) return useStoreValue(store)
  const all: Record<string, unknown> = { locale: useStoreValue(locale), availableLocales, localeLabels, setLocale }
  for (const [name, namespace] of Object.entries(messageNamespaces)) all[name] = useStoreValue<unknown>(namespace)
  return all
}
