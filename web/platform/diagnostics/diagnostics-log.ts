// The local diagnostics log: events are kept in memory at once and written through one serial
// chain, so a `list` after a `record` sees it. Recording never throws to its caller.
import { shallowRef } from 'vue'
import type { AttributeValue, DiagnosticEvent, DiagnosticsCategory, DiagnosticsLevel } from './diagnostics-events'
import { memoryPersistence, openDatabasePersistence, type DiagnosticsPersistence } from './diagnostics-persistence'
import { diagnosticsEnabled, diagnosticsRetention, isDiagnosticsRetention, storeDiagnosticsRetention } from './diagnostics-settings'

const MEMORY_LIMIT = 1000

export interface DiagnosticEventInput {
  category: DiagnosticsCategory
  level: DiagnosticsLevel
  name: string
  attributes: Record<string, AttributeValue>
  id?: string
  timestamp?: number
}

export interface DiagnosticsLogOptions {
  enabled(): boolean
  retention(): number
  /** The database store, or a rejection when the page cannot have one. */
  openPersistence(): Promise<DiagnosticsPersistence>
}

export class DiagnosticsLog {
  private events: DiagnosticEvent[] = []
  private readonly listeners = new Set<() => void>()
  private readonly memory = memoryPersistence(() => this.events)
  private persistence: Promise<DiagnosticsPersistence> | null = null
  private chain: Promise<void> = Promise.resolve()

  constructor(private readonly options: DiagnosticsLogOptions) {}

  /** The events of this page life, newest first. */
  get recent(): readonly DiagnosticEvent[] {
    return this.events
  }

  subscribe(listener: () => void): () => void {
    this.listeners.add(listener)
    return () => void this.listeners.delete(listener)
  }

  record(input: DiagnosticEventInput): void {
    if (!this.options.enabled()) return
    const event: DiagnosticEvent = {
      id: input.id ?? crypto.randomUUID(),
      timestamp: input.timestamp ?? Date.now(),
      category: input.category,
      level: input.level,
      name: input.name,
      attributes: input.attributes,
    }
    const retention = this.options.retention()
    this.events = [event, ...this.events].slice(0, Math.min(retention, MEMORY_LIMIT))
    this.enqueue((store) => store.record(event, retention))
    this.notify()
  }

  async list(): Promise<DiagnosticEvent[]> {
    await this.chain
    try {
      return await (await this.store()).list()
    } catch (error) {
      this.fallBack(error)
      return [...this.events]
    }
  }

  /** The whole log as JSON text indented by two spaces. */
  async export(): Promise<string> {
    return JSON.stringify(await this.list(), null, 2)
  }

  async prune(count: number): Promise<void> {
    this.events = this.events.slice(0, count)
    this.enqueue((store) => store.prune(count))
    await this.chain
    this.notify()
  }

  async clear(): Promise<void> {
    this.events = []
    this.enqueue((store) => store.clear())
    await this.chain
    this.notify()
  }

  private store(): Promise<DiagnosticsPersistence> {
    this.persistence ??= this.options.openPersistence().catch(() => this.memory)
    return this.persistence
  }

  private enqueue(step: (store: DiagnosticsPersistence) => Promise<void>): void {
    this.chain = this.chain.then(async () => {
      try {
        await step(await this.store())
      } catch (error) {
        this.fallBack(error)
      }
    })
  }

  private fallBack(error: unknown): void {
    console.warn('[Diagnostics] Failed to persist event; using memory fallback:', error)
    this.persistence = Promise.resolve(this.memory)
  }

  private notify(): void {
    for (const listener of [...this.listeners]) {
      try {
        listener()
      } catch (error) {
        console.error('[Diagnostics] A listener failed:', error)
      }
    }
  }
}

async function browserPersistence(): Promise<DiagnosticsPersistence> {
  if (typeof indexedDB === 'undefined') throw new Error('IndexedDB is not available')
  return openDatabasePersistence()
}

export const diagnostics = new DiagnosticsLog({
  enabled: () => diagnosticsEnabled.value,
  retention: () => diagnosticsRetention.value,
  openPersistence: browserPersistence,
})

/** The number of stored events and the length of their JSON text, for the settings panel. */
export const diagnosticsCount = shallowRef(0)
export const diagnosticsSize = shallowRef(0)

export async function refreshDiagnosticsStats(): Promise<void> {
  const events = await diagnostics.list()
  diagnosticsCount.value = events.length
  // An empty log weighs nothing, not the two characters of "[]".
  diagnosticsSize.value = events.length === 0 ? 0 : JSON.stringify(events).length
}

/** Accepts only the offered counts: stores it, prunes the log to it and refreshes the statistics. */
export async function setDiagnosticsRetention(value: number): Promise<void> {
  if (!isDiagnosticsRetention(value)) return
  storeDiagnosticsRetention(value)
  await diagnostics.prune(value)
  await refreshDiagnosticsStats()
}
