// Every key the application keeps in local storage, and safe access to it. Local storage can be
// missing or throw on access (blocked storage, some embedded contexts); every reader of the frame
// goes through these so that such a page still boots.

/** The prefix of the application's own keys; earlier releases wrote the legacy one. */
export const STORAGE_PREFIX = 'brivel-design:'
export const LEGACY_STORAGE_PREFIX = 'vask-orel:'
/** Set once the legacy keys have moved to the current prefix. */
export const MIGRATION_MARKER_KEY = 'brivel-design:storage-prefix-migrated'
export const PREFERENCES_KEY = 'brivel-design:preferences:v1'
export const THEME_STORAGE_KEY = 'brivel-design:theme'
export const LOCALE_STORAGE_KEY = 'brivel-design-locale'
/** Followed by the key of a `cache/v1` entry: the browser's form of that cache. */
export const BROWSER_CACHE_PREFIX = 'brivel-design:cache:v1:'
export const ONLINE_FONTS_STORAGE_KEY = 'vo-online-fonts-enabled'
export const FONT_PROVIDERS_STORAGE_KEY = 'vo-font-providers'
/** Browser only: "remembered" (encrypted database) or "session" (memory); never the secrets themselves. */
export const CREDENTIAL_PERSISTENCE_KEY = 'brivel-design:credential-persistence'
export const STORAGE_PROVIDER_KEY = 'brivel-design:storage:provider'
export const STORAGE_PREFERENCES_KEY = 'brivel-design:storage:preferences'
export const LIBRARY_PREFERENCES_KEY = 'brivel-design:library-preferences'
export const DESIGN_SYSTEM_KEY = 'brivel-design:design-system'
export const DIAGNOSTICS_ENABLED_KEY = 'brivel-design:diagnostics-enabled'
export const USAGE_ENABLED_KEY = 'brivel-design:usage-enabled'
export const DIAGNOSTICS_RETENTION_KEY = 'brivel-design:diagnostics-retention'

// Browser databases.
export const CREDENTIALS_DATABASE = 'brivel-design-credentials'
export const CLOUD_LOCAL_DATABASE = 'brivel-design-cloud-local'
export const CLOUD_OUTBOX_DATABASE = 'brivel-design-cloud-outbox'
export const LIBRARIES_DATABASE = 'brivel-design-libraries'
export const DIAGNOSTICS_DATABASE = 'brivel-design-diagnostics'

export function localStorageOrNull(): Storage | null {
  try {
    return globalThis.localStorage ?? null
  } catch {
    return null
  }
}

export function readStorageItem(key: string): string | null {
  try {
    return localStorageOrNull()?.getItem(key) ?? null
  } catch {
    return null
  }
}

/** Writes `value` under `key`; answers false when the storage refused it (missing, full, blocked). */
export function writeStorageItem(key: string, value: string): boolean {
  const storage = localStorageOrNull()
  if (!storage) return false
  try {
    storage.setItem(key, value)
    return true
  } catch {
    return false
  }
}
