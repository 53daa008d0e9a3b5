// Crash-recovery snapshots in the record database "brivel-design-recovery": the metadata in `meta`,
// the `.fig` bytes in `fig` under the same id.
import { MemoryRecordDatabase, type RecordDatabase, type RecordTable, type StoreDefinition } from '../../platform/storage/record-database'
import type { RecoverySnapshot, RecoverySnapshotMeta, RecoverySnapshotStore } from '../services/recovery-snapshot-store'

export const RECOVERY_DATABASE = 'brivel-design-recovery'
export const RECOVERY_STORES: readonly StoreDefinition[] = [{ name: 'meta', keyPath: 'id' }, { name: 'fig' }]

const newestFirst = (a: RecoverySnapshotMeta, b: RecoverySnapshotMeta) => (a.updatedAt < b.updatedAt ? 1 : a.updatedAt > b.updatedAt ? -1 : 0)

/** The database may still be opening; every operation waits for it. */
export class RecordSnapshotStore implements RecoverySnapshotStore {
  constructor(
    private readonly database: RecordDatabase | Promise<RecordDatabase>,
    private readonly now: () => Date = () => new Date(),
  ) {}

  /** Only snapshots whose bytes exist too. */
  list(): Promise<RecoverySnapshotMeta[]> {
    return this.transaction(async ({ meta, fig }) => {
      const metas = (await meta!.getAll()) as RecoverySnapshotMeta[]
      const kept: RecoverySnapshotMeta[] = []
      for (const entry of metas) if ((await fig!.get(entry.id)) instanceof Uint8Array) kept.push(entry)
      return kept.sort(newestFirst)
    })
  }

  read(id: string): Promise<RecoverySnapshot | undefined> {
    return this.transaction(async ({ meta, fig }) => {
      const entry = (await meta!.get(id)) as RecoverySnapshotMeta | undefined
      const bytes = await fig!.get(id)
      return entry && bytes instanceof Uint8Array ? { ...entry, figBytes: bytes } : undefined
    })
  }

  write(id: string, documentName: string, sceneVersion: number, figBytes: Uint8Array): Promise<RecoverySnapshotMeta> {
    const entry: RecoverySnapshotMeta = {
      id,
      documentName: documentName || 'Untitled',
      updatedAt: this.now().toISOString(),
      sceneVersion,
      byteLength: figBytes.byteLength,
      formatVersion: 1,
    }
    return this.transaction(async ({ meta, fig }) => {
      await fig!.put(figBytes, id)
      await meta!.put(entry)
      return { ...entry }
    })
  }

  remove(id: string): Promise<void> {
    return this.transaction(async ({ meta, fig }) => {
      await meta!.delete(id)
      await fig!.delete(id)
    })
  }

  private async transaction<T>(work: (tables: Record<string, RecordTable>) => Promise<T>): Promise<T> {
    return (await this.database).transaction(['meta', 'fig'], work)
  }

  clear(): Promise<void> {
    return this.transaction(async ({ meta, fig }) => {
      await meta!.clear()
      await fig!.clear()
    })
  }
}

/** Snapshots that end with the page. */
export function memorySnapshotStore(now?: () => Date): RecordSnapshotStore {
  return new RecordSnapshotStore(new MemoryRecordDatabase(RECOVERY_STORES), now)
}
