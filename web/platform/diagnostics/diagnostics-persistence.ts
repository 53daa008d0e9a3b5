// Where the diagnostics log keeps its events: a browser database with timestamp and category
// indexes, or the in-memory list itself when the page has none.
import { openDB, type IDBPDatabase } from 'idb'
import { DIAGNOSTICS_DATABASE } from '../storage/local-storage'
import type { DiagnosticEvent } from './diagnostics-events'

export interface DiagnosticsPersistence {
  /** Stores the event and keeps the newest `retention`. */
  record(event: DiagnosticEvent, retention: number): Promise<void>
  prune(count: number): Promise<void>
  /** Newest first. */
  list(): Promise<DiagnosticEvent[]>
  clear(): Promise<void>
}

const STORE = 'events'

class DatabasePersistence implements DiagnosticsPersistence {
  constructor(private readonly db: IDBPDatabase) {}

  async record(event: DiagnosticEvent, retention: number): Promise<void> {
    await this.db.put(STORE, event)
    await this.prune(retention)
  }

  async prune(count: number): Promise<void> {
    const transaction = this.db.transaction(STORE, 'readwrite')
    const keys = await transaction.store.index('by-timestamp').getAllKeys()
    await Promise.all(keys.slice(0, Math.max(0, keys.length - count)).map((key) => transaction.store.delete(key)))
    await transaction.done
  }

  async list(): Promise<DiagnosticEvent[]> {
    return ((await this.db.getAllFromIndex(STORE, 'by-timestamp')) as DiagnosticEvent[]).reverse()
  }

  async clear(): Promise<void> {
    await this.db.clear(STORE)
  }
}

/** The in-memory list is already trimmed by the log; this store only hands it back. */
export function memoryPersistence(events: () => readonly DiagnosticEvent[]): DiagnosticsPersistence {
  return {
    record: async () => {},
    prune: async () => {},
    list: async () => [...events()],
    clear: async () => {},
  }
}

export async function openDatabasePersistence(): Promise<DiagnosticsPersistence> {
  const db = await openDB(DIAGNOSTICS_DATABASE, 1, {
    upgrade(database, _old, _new, transaction) {
      const store = database.objectStoreNames.contains(STORE) ? transaction.objectStore(STORE) : database.createObjectStore(STORE, { keyPath: 'id' })
      if (!store.indexNames.contains('by-timestamp')) store.createIndex('by-timestamp', 'timestamp')
      if (!store.indexNames.contains('by-category')) store.createIndex('by-category', 'category')
    },
  })
  return new DatabasePersistence(db)
}
