// The page's snapshot store: the browser database while it works; when it fails, what it still
// holds moves into memory and the session continues there.
import { openRecordDatabase } from '../../platform/storage/record-database'
import type { RecoverySnapshot, RecoverySnapshotMeta, RecoverySnapshotStore } from '../services/recovery-snapshot-store'
import { memorySnapshotStore, RECOVERY_DATABASE, RECOVERY_STORES, RecordSnapshotStore } from './record-snapshot-store'

export const RECOVERY_DATABASE_WARNING = '[Recovery] IndexedDB unavailable; crash recovery is limited to this session'

/** Runs every operation strictly after the one before; `list`, `read` and `write` fall back to memory once. */
export class FallbackSnapshotStore implements RecoverySnapshotStore {
  private memory: RecoverySnapshotStore | null = null
  private queue: Promise<unknown> = Promise.resolve()

  constructor(private readonly primary: RecoverySnapshotStore) {}

  list(): Promise<RecoverySnapshotMeta[]> {
    return this.withFallback((store) => store.list())
  }

  read(id: string): Promise<RecoverySnapshot | undefined> {
    return this.withFallback((store) => store.read(id))
  }

  write(id: string, documentName: string, sceneVersion: number, figBytes: Uint8Array): Promise<RecoverySnapshotMeta> {
    return this.withFallback((store) => store.write(id, documentName, sceneVersion, figBytes))
  }

  remove(id: string): Promise<void> {
    return this.onBoth((store) => store.remove(id))
  }

  clear(): Promise<void> {
    return this.onBoth((store) => store.clear())
  }

  private serial<T>(work: () => Promise<T>): Promise<T> {
    const result = this.queue.then(work, work)
    this.queue = result.catch(() => undefined)
    return result
  }

  private withFallback<T>(operation: (store: RecoverySnapshotStore) => Promise<T>): Promise<T> {
    return this.serial(async () => {
      if (this.memory) return operation(this.memory)
      try {
        return await operation(this.primary)
      } catch (error) {
        console.warn(RECOVERY_DATABASE_WARNING, error)
        this.memory = await this.migrate()
        return operation(this.memory)
      }
    })
  }

  private onBoth(operation: (store: RecoverySnapshotStore) => Promise<void>): Promise<void> {
    return this.serial(async () => {
      if (!this.memory) return operation(this.primary)
      await operation(this.primary).catch(() => undefined)
      await operation(this.memory)
    })
  }

  private async migrate(): Promise<RecoverySnapshotStore> {
    const memory = memorySnapshotStore()
    try {
      for (const meta of await this.primary.list()) {
        const snapshot = await this.primary.read(meta.id)
        if (snapshot) await memory.write(snapshot.id, snapshot.documentName, snapshot.sceneVersion, snapshot.figBytes)
      }
    } catch (error) {
      console.warn('[Recovery] Failed to migrate IndexedDB snapshots to memory:', error)
    }
    return memory
  }
}

/** The recovery database of the page, or memory from the start when the page has none. */
export function openRecoverySnapshotStore(): RecoverySnapshotStore {
  return new FallbackSnapshotStore(new RecordSnapshotStore(openRecordDatabase(RECOVERY_DATABASE, RECOVERY_STORES, RECOVERY_DATABASE_WARNING)))
}
