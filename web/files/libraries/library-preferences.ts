// Which catalogue the user chose and how libraries rank, kept in local storage. The stored value
// is outside input: only known fields of the right types are read.
import { LIBRARY_PREFERENCES_KEY, readStorageItem, writeStorageItem } from '../../platform/storage/local-storage'
import type { CatalogSource } from './caching-library-source'

export interface LibraryPreferences {
  catalogSource: CatalogSource
  priorities: Map<string, number>
}

export function readLibraryPreferences(): LibraryPreferences {
  const preferences: LibraryPreferences = { catalogSource: 'local', priorities: new Map() }
  try {
    const stored: unknown = JSON.parse(readStorageItem(LIBRARY_PREFERENCES_KEY) ?? '{}')
    if (typeof stored !== 'object' || stored === null) return preferences
    const record = stored as Record<string, unknown>
    if (record.catalogSource === 'storage') preferences.catalogSource = 'storage'
    if (typeof record.priorities === 'object' && record.priorities !== null) {
      for (const [id, value] of Object.entries(record.priorities)) if (typeof value === 'number' && Number.isFinite(value)) preferences.priorities.set(id, value)
    }
  } catch {
    // An unreadable value counts as the defaults.
  }
  return preferences
}

export function writeLibraryPreferences(preferences: LibraryPreferences): void {
  for (const value of preferences.priorities.values()) if (!Number.isFinite(value)) throw new Error('Library priority must be finite')
  writeStorageItem(LIBRARY_PREFERENCES_KEY, JSON.stringify({ catalogSource: preferences.catalogSource, priorities: Object.fromEntries(preferences.priorities) }))
}
