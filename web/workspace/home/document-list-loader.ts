// One document list with lazily loaded thumbnails: refreshes never overlap (a request during one
// asks for exactly one more), previews load through a bounded FIFO queue, and a document whose date
// changed gets its preview again while one whose date is unchanged keeps it.
import { shallowReactive, shallowRef } from 'vue'

export interface DocumentEntry {
  id: string
  name: string
  updatedAt: string
}

export interface DocumentListSource<Entry extends DocumentEntry> {
  /** The new list, or null to keep the current one. */
  refresh(): Promise<Entry[] | null>
  /** Image bytes, or null when there is none. */
  loadPreview(id: string): Promise<Uint8Array | null>
  /** Calls back on changes; returns the unsubscribe function. */
  subscribe?(changed: () => void): () => void
}

export interface DocumentListLoaderOptions<Entry extends DocumentEntry> {
  source: DocumentListSource<Entry>
  refreshOnFocus?: boolean
  refreshOnReconnect?: boolean
  /** Milliseconds between refreshes; off when absent or not positive. */
  refreshInterval?: number
  previewConcurrency?: number
  previewMimeType?: string
  onPreviewError?(id: string, error: unknown): void
}

export function previewConcurrencyOf(value: number | undefined): number {
  if (value === undefined || !Number.isFinite(value)) return 6
  return Math.max(1, Math.floor(value))
}

export class DocumentListLoader<Entry extends DocumentEntry> {
  readonly documents = shallowRef<Entry[]>([])
  readonly loading = shallowRef(false)
  readonly error = shallowRef<unknown>(null)
  readonly lastRefreshedAt = shallowRef<number | null>(null)
  readonly previewUrls = shallowReactive(new Map<string, string>())
  readonly previewErrors = shallowReactive(new Map<string, unknown>())

  private readonly queue: string[] = []
  private readonly queued = new Set<string>()
  private readonly inFlight = new Set<string>()
  private readonly generations = new Map<string, number>()
  private readonly concurrency: number
  private running: Promise<void> | null = null
  private again = false
  private disposed = false
  private readonly stops: (() => void)[] = []

  constructor(private readonly options: DocumentListLoaderOptions<Entry>) {
    this.concurrency = previewConcurrencyOf(options.previewConcurrency)
  }

  /** Opens the source's subscription, refreshes once and starts the periodic and window-driven refreshes. */
  start(): void {
    const { source, refreshInterval, refreshOnFocus = true, refreshOnReconnect = true } = this.options
    const unsubscribe = source.subscribe?.(() => void this.invalidate())
    if (unsubscribe) this.stops.push(unsubscribe)
    void this.refresh()
    if (refreshInterval && refreshInterval > 0) {
      const timer = setInterval(() => {
        if (typeof document === 'undefined' || document.visibilityState !== 'hidden') void this.invalidate()
      }, refreshInterval)
      this.stops.push(() => clearInterval(timer))
    }
    if (typeof window === 'undefined') return
    const listen = (type: string) => {
      const listener = () => void this.invalidate()
      window.addEventListener(type, listener)
      this.stops.push(() => window.removeEventListener(type, listener))
    }
    if (refreshOnFocus) listen('focus')
    if (refreshOnReconnect) listen('online')
  }

  dispose(): void {
    this.disposed = true
    for (const stop of this.stops.splice(0)) stop()
    for (const url of this.previewUrls.values()) URL.revokeObjectURL(url)
    this.previewUrls.clear()
  }

  refresh(): Promise<void> {
    if (this.running) return this.running
    this.running = this.run().finally(() => {
      this.running = null
      if (this.again && !this.disposed) {
        this.again = false
        void this.refresh()
      }
    })
    return this.running
  }

  /** Exactly one more refresh follows a running one; without one, refreshes now. */
  invalidate(): Promise<void> {
    if (!this.running) return this.refresh()
    this.again = true
    return this.running
  }

  loadPreview(id: string): void {
    if (this.previewUrls.has(id) || this.inFlight.has(id) || this.queued.has(id)) return
    this.previewErrors.delete(id)
    this.queued.add(id)
    this.queue.push(id)
    this.pump()
  }

  private async run(): Promise<void> {
    this.error.value = null
    this.loading.value = true
    try {
      const next = await this.options.source.refresh()
      if (this.disposed || next === null) return
      this.reconcile(this.documents.value, next)
      this.documents.value = next
      this.lastRefreshedAt.value = Date.now()
    } catch (error) {
      if (!this.disposed) this.error.value = error
    } finally {
      if (!this.disposed) this.loading.value = false
    }
  }

  private generation(id: string): number {
    return this.generations.get(id) ?? 0
  }

  private pump(): void {
    while (this.inFlight.size < this.concurrency && this.queue.length > 0) {
      const id = this.queue.shift()!
      if (!this.queued.delete(id) || this.inFlight.has(id) || this.previewUrls.has(id)) continue
      this.startLoad(id)
    }
  }

  private startLoad(id: string): void {
    const generation = this.generation(id)
    const current = () => generation === this.generation(id) && !this.disposed
    this.inFlight.add(id)
    this.options.source
      .loadPreview(id)
      .then(
        (bytes) => {
          if (!current() || !bytes || bytes.byteLength === 0) return
          this.previewErrors.delete(id)
          const previous = this.previewUrls.get(id)
          if (previous) URL.revokeObjectURL(previous)
          this.previewUrls.set(id, URL.createObjectURL(new Blob([bytes as BlobPart], { type: this.options.previewMimeType ?? 'image/png' })))
        },
        (error: unknown) => {
          if (!current()) return
          this.previewErrors.set(id, error)
          try {
            this.options.onPreviewError?.(id, error)
          } catch (callbackError) {
            console.error('[Vue] Preview error callback failed:', callbackError)
          }
        },
      )
      .finally(() => {
        this.inFlight.delete(id)
        const listed = this.documents.value.some((entry) => entry.id === id)
        if (generation !== this.generation(id) && listed && !this.disposed) this.loadPreview(id)
        this.pump()
      })
  }

  private invalidatePreview(id: string): void {
    this.generations.set(id, this.generation(id) + 1)
    const url = this.previewUrls.get(id)
    if (url) URL.revokeObjectURL(url)
    this.previewUrls.delete(id)
  }

  private reconcile(previous: readonly Entry[], next: readonly Entry[]): void {
    const before = new Map(previous.map((entry) => [entry.id, entry.updatedAt]))
    const after = new Map(next.map((entry) => [entry.id, entry.updatedAt]))
    const tracked = new Set([...this.previewUrls.keys(), ...this.inFlight, ...this.queued, ...this.previewErrors.keys()])
    for (const id of tracked) {
      if (before.get(id) === after.get(id)) continue
      this.invalidatePreview(id)
      this.previewErrors.delete(id)
      if (!after.has(id)) {
        this.queued.delete(id)
        const index = this.queue.indexOf(id)
        if (index >= 0) this.queue.splice(index, 1)
      } else if (!this.inFlight.has(id) && !this.queued.has(id)) {
        this.queued.add(id)
        this.queue.push(id)
      }
    }
    this.pump()
  }
}
