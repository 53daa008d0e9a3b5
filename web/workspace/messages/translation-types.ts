import type { Messages } from '@nanostores/i18n'
import type { messageNamespaces } from './namespaces'

type TextsOf<Store> = Store extends Messages<infer Body> ? { [Key in keyof Body]: string } : never

type Namespaces = typeof messageNamespaces

/** One locale's texts: every key of every namespace, so a missing translation fails the type check. */
export type LocaleTranslations = { [Name in keyof Namespaces]: TextsOf<Namespaces[Name]> }
