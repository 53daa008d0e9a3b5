// Keys written by earlier releases carry the old prefix. They are moved before any module creates
// state from storage, so every old value can still reach its new key.
import { LEGACY_STORAGE_PREFIX, localStorageOrNull, MIGRATION_MARKER_KEY, STORAGE_PREFIX } from './local-storage'

export function migrateLegacyStorageKeys(storage: Storage | null = localStorageOrNull()): void {
  if (!storage) return
  try {
    if (storage.getItem(MIGRATION_MARKER_KEY) === '1') return
    const legacyKeys: string[] = []
    for (let index = 0; index < storage.length; index += 1) {
      const key = storage.key(index)
      if (key?.startsWith(LEGACY_STORAGE_PREFIX)) legacyKeys.push(key)
    }
    for (const legacyKey of legacyKeys) {
      const newKey = STORAGE_PREFIX + legacyKey.slice(LEGACY_STORAGE_PREFIX.length)
      const value = storage.getItem(legacyKey)
      // A value already under the new key is newer than the legacy one: it is never overwritten.
      if (value !== null && storage.getItem(newKey) === null) storage.setItem(newKey, value)
      storage.removeItem(legacyKey)
    }
    storage.setItem(MIGRATION_MARKER_KEY, '1')
  } catch (error) {
    // Storage that fails half-way (quota, revoked access) must not keep the application from booting;
    // without the marker the remaining keys are tried again on the next load.
    console.warn('[Storage] Legacy key migration stopped:', error)
  }
}
