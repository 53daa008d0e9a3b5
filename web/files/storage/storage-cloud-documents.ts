// Stored documents as opening them needs: the local cache first, else the bucket's copy, which is
// then cached as synced.
import type { CloudDocuments, StorageDocument } from '../../model/editor/services/cloud-documents'
import type { LocalCanvasStore } from './local-canvas-store'
import type { StorageAdapter } from './storage-adapter'
import type { StorageSync } from './storage-sync'

export interface StorageDocumentsDeps {
  /** The cache and the sync; opened on first use. */
  storage(): Promise<{ canvases: LocalCanvasStore; sync: StorageSync }>
  selectedProviderId(): string
  adapterFor(providerId: string): Promise<StorageAdapter>
  markRecent(document: StorageDocument): void
}

export function storageCloudDocuments(deps: StorageDocumentsDeps): CloudDocuments {
  const etags = new Map<string, string | null>()
  return {
    activeProviderId: deps.selectedProviderId,
    async readCache(documentId) {
      const { canvases } = await deps.storage()
      const meta = await canvases.getMeta(documentId)
      if (!meta || meta.tombstoned) return undefined
      const figBytes = meta.hasFig ? ((await canvases.readFig(documentId)) ?? undefined) : undefined
      return { figBytes, synchronized: meta.syncStatus === 'synced', updatedAt: meta.updatedAt }
    },
    async download(documentId, onProgress, signal) {
      const adapter = await deps.adapterFor(deps.selectedProviderId())
      const { bytes, etag } = await adapter.getDocument(documentId, (done, total) => onProgress(done, total ?? 0), signal)
      etags.set(documentId, etag)
      return bytes
    },
    async writeCache(documentId, figBytes, name, updatedAt) {
      const etag = etags.get(documentId) ?? null
      etags.delete(documentId)
      const { sync } = await deps.storage()
      await sync.cacheDownloaded(deps.selectedProviderId(), documentId, name, updatedAt, figBytes, { etag })
    },
    markRecent: deps.markRecent,
  }
}
