// The storage workspace's document list: the bucket's documents merged with the local cache, where
// local work that has not reached the bucket wins and local deletions hide bucket entries.
import type { LocalCanvasMeta, LocalCanvasStore } from './local-canvas-store'
import type { ListedDocument, StorageAdapter } from './storage-adapter'
import type { StorageSync } from './storage-sync'

export interface StorageWorkspaceDeps {
  canvases: LocalCanvasStore
  sync: Pick<StorageSync, 'subscribe'>
  selectedProviderId(): string
  /** Preferences filled in and every required credential saved. */
  isConfigured(providerId: string): Promise<boolean>
  adapterFor(providerId: string): Promise<StorageAdapter>
}

const newestFirst = (a: ListedDocument, b: ListedDocument) => (a.updatedAt < b.updatedAt ? 1 : a.updatedAt > b.updatedAt ? -1 : 0)
const listed = (meta: LocalCanvasMeta): ListedDocument => ({ id: meta.id, name: meta.name, updatedAt: meta.updatedAt, metadataAuthoritative: true })

/** One listing of the selected provider; `configured` tells an empty bucket from missing settings. */
export interface StorageListing {
  documents: ListedDocument[]
  configured: boolean
}

export class StorageWorkspaceSource {
  constructor(private readonly deps: StorageWorkspaceDeps) {}

  /** Calls back on every change to documents of the selected provider. */
  subscribe(changed: () => void): () => void {
    return this.deps.sync.subscribe((event) => {
      if (event.providerId === this.deps.selectedProviderId()) changed()
    })
  }

  /** The merged listing, or null when the selected provider changed while listing. */
  async refresh(): Promise<StorageListing | null> {
    const providerId = this.deps.selectedProviderId()
    const listing = await this.list(providerId)
    return this.deps.selectedProviderId() === providerId ? listing : null
  }

  private async list(providerId: string): Promise<StorageListing> {
    const { canvases } = this.deps
    const metas = (await canvases.listMetas(true)).filter((meta) => meta.providerId === providerId)
    if (!(await this.deps.isConfigured(providerId))) return { documents: metas.filter((meta) => !meta.tombstoned).map(listed), configured: false }
    const bucket = await (await this.deps.adapterFor(providerId)).listDocuments()
    const inBucket = new Set(bucket.map((document) => document.id))
    const local = new Map(metas.map((meta) => [meta.id, meta]))
    const merged = new Map(bucket.filter((document) => !local.get(document.id)?.tombstoned).map((document) => [document.id, document]))
    for (const meta of metas) {
      if (meta.tombstoned || (meta.syncStatus === 'synced' && inBucket.has(meta.id))) continue
      merged.set(meta.id, listed(meta))
    }
    for (const document of bucket) {
      if (local.has(document.id)) continue
      await canvases.upsertIndexMeta({ id: document.id, providerId, name: document.name, updatedAt: document.updatedAt, syncStatus: 'synced', lastSyncedAt: document.updatedAt })
    }
    for (const meta of metas) if (meta.tombstoned && !inBucket.has(meta.id)) await canvases.remove(meta.id)
    return { documents: [...merged.values()].sort(newestFirst), configured: true }
  }

  /** The cached thumbnail, else the bucket's, which is then cached while the provider stays the same. */
  async loadPreview(id: string): Promise<Uint8Array | null> {
    const cached = await this.deps.canvases.readThumb(id)
    if (cached) return cached
    const providerId = this.deps.selectedProviderId()
    const thumbnail = await (await this.deps.adapterFor(providerId)).getThumbnail(id)
    if (thumbnail && this.deps.selectedProviderId() === providerId && (await this.deps.canvases.getMeta(id))) await this.deps.canvases.writeThumb(id, thumbnail)
    return thumbnail
  }
}
