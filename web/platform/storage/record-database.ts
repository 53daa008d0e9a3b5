// A small browser database of record stores with atomic transactions, and its in-memory twin with
// the same operations for pages without a usable database.
import { openDB, type IDBPDatabase } from 'idb'

export type RecordKey = string | number | (string | number)[]

export interface StoreDefinition {
  name: string
  /** Omitted: keys are given with each `put` (out-of-line). */
  keyPath?: string | string[]
}

export interface RecordTable {
  get(key: RecordKey): Promise<unknown>
  getAll(): Promise<unknown[]>
  put(value: unknown, key?: RecordKey): Promise<void>
  delete(key: RecordKey): Promise<void>
  clear(): Promise<void>
}

export interface RecordDatabase {
  /** Runs `work` atomically over the named stores; `work` may await only their operations. */
  transaction<T>(stores: readonly string[], work: (tables: Record<string, RecordTable>) => Promise<T>): Promise<T>
}

function keyOf(definition: StoreDefinition, value: unknown, key?: RecordKey): string {
  if (key !== undefined) return JSON.stringify(key)
  const path = definition.keyPath
  const record = value as Record<string, unknown>
  return JSON.stringify(Array.isArray(path) ? path.map((part) => record[part]) : record[path as string])
}

/** Values are copied in and out with structured cloning, as a browser database does. */
export class MemoryRecordDatabase implements RecordDatabase {
  private readonly stores = new Map<string, Map<string, unknown>>()
  private queue: Promise<unknown> = Promise.resolve()

  constructor(private readonly definitions: readonly StoreDefinition[]) {
    for (const definition of definitions) this.stores.set(definition.name, new Map())
  }

  transaction<T>(names: readonly string[], work: (tables: Record<string, RecordTable>) => Promise<T>): Promise<T> {
    const run = async () => {
      const staged = new Map(names.map((name) => [name, new Map(this.stores.get(name))]))
      const tables: Record<string, RecordTable> = {}
      for (const name of names) {
        const store = staged.get(name) as Map<string, unknown>
        const definition = this.definitions.find((entry) => entry.name === name) as StoreDefinition
        tables[name] = {
          get: async (key) => structuredClone(store.get(JSON.stringify(key))),
          getAll: async () => [...store.entries()].sort(([a], [b]) => (a < b ? -1 : 1)).map(([, value]) => structuredClone(value)),
          put: async (value, key) => void store.set(keyOf(definition, value, key), structuredClone(value)),
          delete: async (key) => void store.delete(JSON.stringify(key)),
          clear: async () => store.clear(),
        }
      }
      const result = await work(tables)
      for (const [name, store] of staged) this.stores.set(name, store)
      return result
    }
    const result = this.queue.then(run, run)
    this.queue = result.catch(() => undefined)
    return result
  }
}

class BrowserRecordDatabase implements RecordDatabase {
  constructor(private readonly db: IDBPDatabase) {}

  async transaction<T>(names: readonly string[], work: (tables: Record<string, RecordTable>) => Promise<T>): Promise<T> {
    const transaction = this.db.transaction([...names], 'readwrite')
    const tables: Record<string, RecordTable> = {}
    for (const name of names) {
      const store = transaction.objectStore(name)
      tables[name] = {
        get: (key) => store.get(key as IDBValidKey),
        getAll: () => store.getAll(),
        put: async (value, key) => void (await store.put(value, key as IDBValidKey | undefined)),
        delete: (key) => store.delete(key as IDBValidKey),
        clear: () => store.clear(),
      }
    }
    try {
      const result = await work(tables)
      await transaction.done
      return result
    } catch (error) {
      try {
        transaction.abort()
      } catch {
        // Already finished.
      }
      throw error
    }
  }
}

/**
 * The named browser database when the page has one, else the in-memory twin, after `warning`
 * (data then ends with the page).
 */
export async function openRecordDatabase(name: string, stores: readonly StoreDefinition[], warning: string): Promise<RecordDatabase> {
  try {
    if (typeof indexedDB === 'undefined') throw new Error('IndexedDB is not available')
    const db = await openDB(name, 1, {
      upgrade(database) {
        for (const store of stores) {
          if (!database.objectStoreNames.contains(store.name)) database.createObjectStore(store.name, store.keyPath ? { keyPath: store.keyPath } : undefined)
        }
      },
    })
    return new BrowserRecordDatabase(db)
  } catch (error) {
    console.warn(warning, error)
    return new MemoryRecordDatabase(stores)
  }
}
