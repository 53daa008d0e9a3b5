// What the home screen needs of the assembled application: opening documents and the cloud
// storage listing. The application registers them at start.
import type { ListedDocument } from '../../files/storage/storage-adapter'
import type { StorageListing } from '../../files/storage/storage-workspace'

export interface HomeStorage {
  refresh(): Promise<StorageListing | null>
  loadPreview(id: string): Promise<Uint8Array | null>
  subscribe(changed: () => void): () => void
}

export interface HomeServices {
  /** Desktop only: opens the file at the path in a tab; rejects when it cannot. */
  openLocalPath(path: string): Promise<void>
  /** Opens a stored document of the selected provider; rejects when it cannot. */
  openStoredDocument(document: ListedDocument): Promise<void>
  /** The open-file flow (a picker, then each chosen file in a tab). */
  openFiles(): Promise<void>
  storage(): Promise<HomeStorage>
  /** The selected provider's label and settings, for the heading line. */
  storageProvider(): { id: string; label: string; preferences: Readonly<Record<string, string>> }
  /** Reactive: whether the active tab is a home tab. */
  homeTabActive(): boolean
}

let registered: HomeServices | null = null

export function registerHomeServices(services: HomeServices): void {
  registered = services
}

export function homeServices(): HomeServices {
  if (!registered) throw new Error('[brivel-design] The home screen was shown before its services were registered')
  return registered
}
