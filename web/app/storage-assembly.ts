// The page's cloud storage: the local canvas cache and outbox in their browser databases, the
// provider registry with the user's settings and secrets, and the sync pump over them.
import { browserNetwork } from '../files/storage/browser-network'
import { configuredAdapter } from '../files/storage/configured-adapter'
import { LOCAL_CANVAS_STORES, LocalCanvasStore } from '../files/storage/local-canvas-store'
import { OUTBOX_STORES, OutboxStore } from '../files/storage/outbox-store'
import { storageCloudDocuments } from '../files/storage/storage-cloud-documents'
import { StorageProviderRegistry, selectedProviderId } from '../files/storage/storage-providers'
import { StorageSync } from '../files/storage/storage-sync'
import { StorageWorkspaceSource } from '../files/storage/storage-workspace'
import type { CloudDocuments } from '../model/editor/services/cloud-documents'
import { credentialAccess } from '../platform/credentials/credential-manager'
import { openRecordDatabase } from '../platform/storage/record-database'
import { diagnosticsSink } from '../platform/diagnostics/diagnostics-recorders'
import { rememberStorageDocument } from '../workspace/recents/recent-documents'

export const storageProviders = new StorageProviderRegistry()
/** The provider's adapter when its settings and secrets are in place; else `StorageSyncBlockedError`. */
export const configuredStorageAdapter = (providerId: string) => configuredAdapter(storageProviders, providerId, credentialAccess)
const adapterFor = configuredStorageAdapter

export interface AppStorage {
  canvases: LocalCanvasStore
  sync: StorageSync
  workspace: StorageWorkspaceSource
}

let opened: Promise<AppStorage> | null = null

/** Opens the databases once; every caller shares the one storage. */
export function appStorage(): Promise<AppStorage> {
  opened ??= (async () => {
    const [canvasDb, outboxDb] = await Promise.all([
      openRecordDatabase('brivel-design-cloud-local', LOCAL_CANVAS_STORES, '[Storage] IndexedDB local store unavailable, using memory:'),
      openRecordDatabase('brivel-design-cloud-outbox', OUTBOX_STORES, '[Storage] Outbox IDB unavailable, using memory:'),
    ])
    const canvases = new LocalCanvasStore(canvasDb)
    const sync = new StorageSync({ canvases, outbox: new OutboxStore(outboxDb), adapterFor, selectedProviderId, diagnostics: diagnosticsSink, network: browserNetwork })
    const workspace = new StorageWorkspaceSource({
      canvases,
      sync,
      selectedProviderId,
      adapterFor,
      isConfigured: (providerId) => adapterFor(providerId).then(() => true, () => false),
    })
    return { canvases, sync, workspace }
  })()
  return opened
}

/** Opening stored documents in tabs, through the shared storage. */
export const appCloudDocuments: CloudDocuments = storageCloudDocuments({
  storage: appStorage,
  selectedProviderId,
  adapterFor,
  markRecent: (document) => rememberStorageDocument(selectedProviderId(), document.id, document.name),
})

/** The storage-bound branch of saving: the bytes become the canvas's next local revision, queued for upload. */
export async function saveStorageRevision(binding: { providerId: string; documentId: string }, bytes: Uint8Array, name: string): Promise<void> {
  await (await appStorage()).sync.saveCanvas(binding.providerId, binding.documentId, name || 'Untitled', bytes)
}

/** Starts the outbox pump (it then runs on every save, on `online` and on retries). */
export function startStoragePump(): void {
  appStorage()
    .then(({ sync }) => sync.sync())
    .catch((error: unknown) => console.warn('[Storage sync] pump failed:', error))
}
