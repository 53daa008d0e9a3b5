// Saving stored documents and the pump that brings the outbox to the bucket: retries with growing
// delays, parks jobs that cannot succeed until the user acts, and waits while offline.
import type { DiagnosticsSink } from '../../platform/diagnostics/diagnostics-sink'
import { readFigThumbnail } from '../fig/read-fig-thumbnail'
import { evictCachedFigs } from './cache-eviction'
import type { LocalCanvasStore } from './local-canvas-store'
import { PARKED, type OutboxJob, type OutboxStore } from './outbox-store'
import { S3HttpError } from './s3-errors'
import type { StorageAdapter } from './storage-adapter'
import { createSyncStatus, retryDelayMs } from './sync-status'

/** A job that cannot run until the user changes settings; it waits without spending attempts. */
export class StorageSyncBlockedError extends Error {
  override readonly name = 'StorageSyncBlockedError'
}

export interface WorkspaceEvent {
  providerId: string
  documentId: string
  kind: 'changed' | 'synced'
}

export interface NetworkState {
  isOnline(): boolean
  /** Calls back on `online` and `offline`; answers the unsubscribe function. */
  watch(onOnline: () => void, onOffline: () => void): () => void
}

export interface StorageSyncDeps {
  canvases: LocalCanvasStore
  outbox: OutboxStore
  /** The adapter of a configured provider with its credentials; throws `StorageSyncBlockedError` otherwise. */
  adapterFor(providerId: string): Promise<StorageAdapter>
  selectedProviderId(): string
  diagnostics: DiagnosticsSink
  network: NetworkState
  now?: () => number
  retryDelay?: (attempts: number) => number
}

const MAX_ATTEMPTS = 8
const FINAL_HINTS = ['403', '401', 'access denied', 'invalid access key', 'not configured']
const OPERATION = { putCanvas: 'upload', putThumb: 'upload', deleteCanvas: 'delete' } as const

function isFinal(error: unknown, attempts: number): boolean {
  if (attempts >= MAX_ATTEMPTS) return true
  if (error instanceof S3HttpError && (error.status === 401 || error.status === 403)) return true
  const message = (error instanceof Error ? error.message : String(error)).toLowerCase()
  return FINAL_HINTS.some((hint) => message.includes(hint))
}

const messageOf = (error: unknown) => (error instanceof Error ? error.message : String(error))

export class StorageSync {
  readonly state = createSyncStatus()
  private readonly listeners = new Set<(event: WorkspaceEvent) => void>()
  private running: Promise<void> | null = null
  private timer: ReturnType<typeof setTimeout> | null = null
  private unwatch: (() => void) | null = null
  private readonly now: () => number
  private readonly retryDelay: (attempts: number) => number

  constructor(private readonly deps: StorageSyncDeps) {
    this.now = deps.now ?? Date.now
    this.retryDelay = deps.retryDelay ?? retryDelayMs
  }

  subscribe(listener: (event: WorkspaceEvent) => void): () => void {
    this.listeners.add(listener)
    return () => this.listeners.delete(listener)
  }

  private emit(event: WorkspaceEvent): void {
    for (const listener of [...this.listeners]) listener(event)
  }

  /** Writes the new bytes locally, queues their upload and answers the new local revision. */
  async saveCanvas(providerId: string, canvasId: string, name: string, bytes: Uint8Array): Promise<number> {
    const thumbnail = await readFigThumbnail({ size: bytes.byteLength, read: async (start, end) => bytes.subarray(start, end) })
    const meta = await this.deps.canvases.writeCanvas({ id: canvasId, providerId, name, bytes, thumbnail, syncStatus: 'pending' })
    await this.deps.outbox.enqueue({ canvasId, type: 'putCanvas', revision: meta.revision })
    if (thumbnail) await this.deps.outbox.enqueue({ canvasId, type: 'putThumb', revision: meta.revision })
    void this.sync()
    this.emit({ providerId, documentId: canvasId, kind: 'changed' })
    return meta.revision
  }

  /** Records a download as the cached copy (synced unless told otherwise) and keeps the cache in budget. */
  async cacheDownloaded(
    providerId: string,
    canvasId: string,
    name: string,
    updatedAt: string,
    bytes: Uint8Array,
    options: { thumbnail?: Uint8Array | null; synced?: boolean; etag?: string | null } = {},
  ): Promise<void> {
    const synced = options.synced ?? true
    await this.deps.canvases.writeCanvas({
      id: canvasId,
      providerId,
      name,
      bytes,
      thumbnail: options.thumbnail,
      updatedAt,
      syncStatus: synced ? 'synced' : 'pending',
      lastSyncedAt: synced ? updatedAt || new Date(this.now()).toISOString() : undefined,
      etag: options.etag,
    })
    await evictCachedFigs(this.deps.canvases, canvasId)
  }

  /** Makes every job due now (parked ones too) and runs the pump. */
  async retry(): Promise<void> {
    if ((await this.deps.outbox.makeAllDue()) > 0) this.setStatus('syncing', null)
    await this.sync()
  }

  /** Runs the pump; only one runs at a time. */
  sync(): Promise<void> {
    this.watchNetwork()
    this.running ??= this.pump().finally(() => (this.running = null))
    return this.running
  }

  /** Stops the timer and the network watch. */
  dispose(): void {
    this.unwatch?.()
    this.unwatch = null
    if (this.timer) clearTimeout(this.timer)
    this.timer = null
  }

  private watchNetwork(): void {
    this.unwatch ??= this.deps.network.watch(
      () => {
        this.setStatus('syncing', null)
        void this.sync()
      },
      () => this.setStatus('offline', null),
    )
  }

  private schedule(ms: number): void {
    if (this.timer) clearTimeout(this.timer)
    this.timer = setTimeout(() => {
      this.timer = null
      void this.sync()
    }, ms)
  }

  private setStatus(status: 'idle' | 'syncing' | 'offline' | 'error', message: string | null): void {
    this.state.status = status
    this.state.message = message
  }

  private async pump(): Promise<void> {
    try {
      for (let pass = 0; pass < 3; pass++) {
        const before = (await this.deps.outbox.list()).length
        if (before === 0) break
        await this.step()
        const after = (await this.deps.outbox.list()).length
        if (after === 0 || after >= before) break
      }
      const jobs = await this.deps.outbox.list()
      this.state.pendingCount = jobs.length
      if (this.deps.network.isOnline() && jobs.some((job) => job.nextAttemptAt <= this.now())) this.schedule(250)
    } catch (error) {
      console.warn('[Storage sync] pump failed:', error)
      this.schedule(5_000)
    }
  }

  private async step(): Promise<void> {
    const jobs = await this.deps.outbox.list()
    this.state.pendingCount = jobs.length
    if (jobs.length === 0) {
      if (this.deps.network.isOnline()) this.setStatus('idle', null)
      return
    }
    if (!this.deps.network.isOnline()) {
      this.setStatus('offline', null)
      this.schedule(5_000)
      return
    }
    if (this.state.status !== 'error') this.setStatus('syncing', null)
    const now = this.now()
    const job = jobs.find((entry) => entry.nextAttemptAt <= now)
    if (!job) {
      const earliest = Math.min(...jobs.map((entry) => entry.nextAttemptAt))
      if (earliest !== PARKED) this.schedule(Math.max(250, earliest - now))
      return
    }
    try {
      await this.process(job)
      await this.deps.outbox.remove(job.id)
      this.state.pendingCount = jobs.length - 1
      if (jobs.length - 1 === 0) this.setStatus('idle', null)
      else this.schedule(50)
    } catch (error) {
      await this.fail(job, error)
    }
  }

  private async process(job: OutboxJob): Promise<void> {
    const { canvases } = this.deps
    const meta = await canvases.getMeta(job.canvasId)
    const adapter = await this.deps.adapterFor(meta?.providerId ?? this.deps.selectedProviderId())
    if (job.type === 'deleteCanvas') {
      await adapter.deleteDocument(job.canvasId)
      await canvases.updateMeta(job.canvasId, { syncStatus: 'synced', lastSyncError: null })
      return
    }
    if (!meta || meta.tombstoned) return
    if (job.type === 'putThumb') {
      const thumb = await canvases.readThumb(job.canvasId)
      if (thumb) await adapter.putThumbnail(job.canvasId, thumb)
      return
    }
    if (meta.revision > job.revision || !meta.hasFig) return
    const bytes = await canvases.readFig(job.canvasId)
    if (!bytes || bytes.byteLength === 0) throw new Error('Local document missing for sync')
    try {
      const etag = await adapter.putDocument(job.canvasId, bytes, { name: meta.name, updatedAt: meta.updatedAt }, (done, total) =>
        this.state.progress.set(job.canvasId, total ? done / total : 0),
      )
      const synced = await canvases.updateMeta(
        job.canvasId,
        { syncStatus: 'synced', lastSyncedAt: new Date(this.now()).toISOString(), lastSyncError: null, etag },
        job.revision,
      )
      if (synced && !synced.tombstoned) {
        await evictCachedFigs(canvases, job.canvasId)
        this.emit({ providerId: meta.providerId, documentId: job.canvasId, kind: 'synced' })
      }
    } finally {
      this.state.progress.delete(job.canvasId)
    }
  }

  private async fail(job: OutboxJob, error: unknown): Promise<void> {
    const message = messageOf(error)
    this.deps.diagnostics.recordStorageOperationFailed({
      operation: OPERATION[job.type],
      errorName: error instanceof Error ? error.name : 'Error',
      errorCode: error instanceof S3HttpError ? error.code : null,
      retryable: !(error instanceof StorageSyncBlockedError) && !isFinal(error, job.attempts + 1),
    })
    if (error instanceof StorageSyncBlockedError) {
      await this.deps.outbox.update(job.id, { nextAttemptAt: PARKED })
      this.setStatus('error', message)
      return
    }
    const attempts = job.attempts + 1
    console.warn('[Storage sync] job failed:', job.type, job.canvasId, message)
    if (isFinal(error, attempts)) {
      if (job.type === 'putThumb') {
        await this.deps.canvases.updateMeta(job.canvasId, { lastSyncError: message })
        await this.deps.outbox.remove(job.id)
        this.schedule(1_000)
        return
      }
      await this.deps.canvases.updateMeta(job.canvasId, { syncStatus: 'error', lastSyncError: message })
      await this.deps.outbox.update(job.id, { attempts, nextAttemptAt: PARKED })
      this.setStatus('error', message.slice(0, 120))
      return
    }
    const nextAttemptAt = this.now() + this.retryDelay(attempts)
    await this.deps.outbox.update(job.id, { attempts, nextAttemptAt })
    if (job.type !== 'putThumb') await this.deps.canvases.updateMeta(job.canvasId, { syncStatus: 'pending', lastSyncError: message })
    const earliest = Math.min(...(await this.deps.outbox.list()).map((entry) => entry.nextAttemptAt))
    this.schedule(Math.max(250, earliest - this.now()))
  }
}
