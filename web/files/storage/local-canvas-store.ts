// The local copy of every stored canvas: metadata, `.fig` bytes and thumbnail. Saving writes here
// first; the outbox uploads later.
import type { RecordDatabase, RecordTable } from '../../platform/storage/record-database'

export type SyncState = 'pending' | 'synced' | 'error'

export interface LocalCanvasMeta {
  id: string
  providerId: string
  name: string
  updatedAt: string
  revision: number
  syncStatus: SyncState
  lastSyncedAt: string | null
  lastSyncError: string | null
  tombstoned: boolean
  hasFig: boolean
  hasThumb: boolean
  figSize: number
  /** The entity tag of the bucket's `.fig` after the last upload or download. */
  etag: string | null
}

export const LOCAL_CANVAS_STORES = [{ name: 'meta', keyPath: 'id' }, { name: 'fig' }, { name: 'thumb' }] as const

export interface WriteCanvasInput {
  id: string
  providerId: string
  name: string
  bytes: Uint8Array
  /** Replaces the stored thumbnail; an empty one deletes it. */
  thumbnail?: Uint8Array | null
  revision?: number
  syncStatus?: SyncState
  updatedAt?: string
  lastSyncedAt?: string | null
  etag?: string | null
}

export type IndexMetaInput = Pick<LocalCanvasMeta, 'id' | 'providerId' | 'name' | 'updatedAt'> &
  Partial<Pick<LocalCanvasMeta, 'revision' | 'hasFig' | 'hasThumb' | 'syncStatus' | 'lastSyncedAt'>>

const byNewest = (a: LocalCanvasMeta, b: LocalCanvasMeta) => (a.updatedAt < b.updatedAt ? 1 : a.updatedAt > b.updatedAt ? -1 : 0)
const copyBytes = (value: unknown) => (value instanceof Uint8Array ? value.slice() : null)

export class LocalCanvasStore {
  constructor(private readonly db: RecordDatabase) {}

  private read<T>(work: (tables: Record<string, RecordTable>) => Promise<T>) {
    return this.db.transaction(['meta', 'fig', 'thumb'], work)
  }

  async listMetas(includeTombstoned = false): Promise<LocalCanvasMeta[]> {
    const metas = (await this.read((t) => t.meta!.getAll())) as LocalCanvasMeta[]
    return metas.filter((meta) => includeTombstoned || !meta.tombstoned).sort(byNewest)
  }

  async getMeta(id: string): Promise<LocalCanvasMeta | null> {
    return ((await this.read((t) => t.meta!.get(id))) as LocalCanvasMeta | undefined) ?? null
  }

  readFig(id: string): Promise<Uint8Array | null> {
    return this.read(async (t) => copyBytes(await t.fig!.get(id)))
  }

  readThumb(id: string): Promise<Uint8Array | null> {
    return this.read(async (t) => copyBytes(await t.thumb!.get(id)))
  }

  writeCanvas(input: WriteCanvasInput): Promise<LocalCanvasMeta> {
    return this.read(async (t) => {
      const existing = (await t.meta!.get(input.id)) as LocalCanvasMeta | undefined
      await t.fig!.put(input.bytes.slice(), input.id)
      if (input.thumbnail && input.thumbnail.byteLength > 0) await t.thumb!.put(input.thumbnail.slice(), input.id)
      else if (input.thumbnail) await t.thumb!.delete(input.id)
      const syncStatus = input.syncStatus ?? 'pending'
      const meta: LocalCanvasMeta = {
        id: input.id,
        providerId: input.providerId,
        name: input.name,
        updatedAt: input.updatedAt ?? new Date().toISOString(),
        revision: input.revision ?? (existing ? existing.revision + 1 : 1),
        syncStatus,
        lastSyncedAt: input.lastSyncedAt !== undefined ? input.lastSyncedAt : (existing?.lastSyncedAt ?? null),
        lastSyncError: syncStatus === 'synced' ? null : (existing?.lastSyncError ?? null),
        tombstoned: existing?.tombstoned ?? false,
        hasFig: true,
        hasThumb: (await t.thumb!.get(input.id)) !== undefined,
        figSize: input.bytes.byteLength,
        etag: input.etag !== undefined ? input.etag : (existing?.etag ?? null),
      }
      await t.meta!.put(meta)
      return meta
    })
  }

  /** Records a canvas known only from the bucket. */
  upsertIndexMeta(input: IndexMetaInput): Promise<LocalCanvasMeta> {
    return this.read(async (t) => {
      const existing = (await t.meta!.get(input.id)) as LocalCanvasMeta | undefined
      const meta: LocalCanvasMeta = {
        syncStatus: 'synced',
        lastSyncedAt: null,
        lastSyncError: null,
        figSize: 0,
        etag: null,
        ...existing,
        ...input,
        revision: input.revision ?? existing?.revision ?? 1,
        hasFig: input.hasFig ?? existing?.hasFig ?? false,
        hasThumb: input.hasThumb ?? existing?.hasThumb ?? false,
        tombstoned: false,
      }
      await t.meta!.put(meta)
      return meta
    })
  }

  writeThumb(id: string, png: Uint8Array): Promise<void> {
    return this.read(async (t) => {
      const meta = (await t.meta!.get(id)) as LocalCanvasMeta | undefined
      await t.thumb!.put(png.slice(), id)
      if (meta) await t.meta!.put({ ...meta, hasThumb: true })
    })
  }

  /** Merges the patch; none when the record is missing or no longer at `expectedRevision`. */
  updateMeta(id: string, patch: Partial<LocalCanvasMeta>, expectedRevision?: number): Promise<LocalCanvasMeta | null> {
    return this.read(async (t) => {
      const meta = (await t.meta!.get(id)) as LocalCanvasMeta | undefined
      if (!meta || (expectedRevision !== undefined && meta.revision !== expectedRevision)) return null
      const next = { ...meta, ...patch, id }
      await t.meta!.put(next)
      return next
    })
  }

  tombstone(id: string): Promise<LocalCanvasMeta | null> {
    return this.updateMeta(id, { tombstoned: true, syncStatus: 'pending', updatedAt: new Date().toISOString() })
  }

  clearFig(id: string): Promise<void> {
    return this.read(async (t) => {
      await t.fig!.delete(id)
      const meta = (await t.meta!.get(id)) as LocalCanvasMeta | undefined
      if (meta) await t.meta!.put({ ...meta, hasFig: false, figSize: 0 })
    })
  }

  remove(id: string): Promise<void> {
    return this.read(async (t) => {
      await Promise.all([t.meta!.delete(id), t.fig!.delete(id), t.thumb!.delete(id)])
    })
  }

  clearAll(): Promise<void> {
    return this.read(async (t) => {
      await Promise.all([t.meta!.clear(), t.fig!.clear(), t.thumb!.clear()])
    })
  }
}
