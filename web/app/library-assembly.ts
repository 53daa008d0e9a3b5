// The page's one library catalogue: the local library database, and the bucket's libraries when
// the user chose the storage catalogue and storage is configured.
import { CachingLibrarySource } from '../files/libraries/caching-library-source'
import { LibraryCatalog } from '../files/libraries/library-catalog'
import { readLibraryPreferences } from '../files/libraries/library-preferences'
import { LocalLibraryStore } from '../files/libraries/local-library-store'
import { StorageLibraryStore } from '../files/libraries/storage-library-store'
import { StorageSyncBlockedError } from '../files/storage/storage-sync'
import { selectedProviderId } from '../files/storage/storage-providers'
import { configuredStorageAdapter } from './storage-assembly'

async function bucketLibraries(): Promise<StorageLibraryStore> {
  const adapter = await configuredStorageAdapter(selectedProviderId()).catch((error: unknown) => {
    throw error instanceof StorageSyncBlockedError ? new Error('Storage is not configured') : error
  })
  if (!adapter.libraryObjects) throw new Error('Storage libraries are unavailable')
  return new StorageLibraryStore(adapter.libraryObjects)
}

let opened: Promise<LibraryCatalog> | null = null

/** Opens the catalogue once; it starts on the storage catalogue when the user chose it and storage still works. */
export function appLibraryCatalog(): Promise<LibraryCatalog> {
  opened ??= (async () => {
    const local = await LocalLibraryStore.open()
    const catalog = new LibraryCatalog({ source: new CachingLibrarySource(local), local, storageStore: bucketLibraries })
    if (readLibraryPreferences().catalogSource === 'storage') {
      await catalog.useStorageCatalog().catch((error: unknown) => console.warn('[Libraries] Storage catalog unavailable, using local libraries:', error))
    }
    return catalog
  })()
  return opened
}
