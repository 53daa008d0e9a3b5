import type { RecoverySnapshot, RecoverySnapshotMeta, RecoverySnapshotStore } from './recovery-snapshot-store'

/** A snapshot store in memory for tests; `now` supplies the time of each write. */
export class FakeRecoverySnapshotStore implements RecoverySnapshotStore {
  private readonly snapshots = new Map<string, RecoverySnapshot>()

  constructor(private readonly now: () => Date = () => new Date()) {}

  async list(): Promise<RecoverySnapshotMeta[]> {
    return [...this.snapshots.values()]
      .map(({ figBytes: _bytes, ...meta }) => meta)
      .sort((a, b) => (a.updatedAt < b.updatedAt ? 1 : a.updatedAt > b.updatedAt ? -1 : 0))
  }

  async read(id: string): Promise<RecoverySnapshot | undefined> {
    const snapshot = this.snapshots.get(id)
    return snapshot && { ...snapshot, figBytes: snapshot.figBytes.slice() }
  }

  async write(id: string, documentName: string, sceneVersion: number, figBytes: Uint8Array): Promise<RecoverySnapshotMeta> {
    const meta: RecoverySnapshotMeta = {
      id,
      documentName: documentName || 'Untitled',
      updatedAt: this.now().toISOString(),
      sceneVersion,
      byteLength: figBytes.byteLength,
      formatVersion: 1,
    }
    this.snapshots.set(id, { ...meta, figBytes: figBytes.slice() })
    return { ...meta }
  }

  async remove(id: string): Promise<void> {
    this.snapshots.delete(id)
  }

  async clear(): Promise<void> {
    this.snapshots.clear()
  }
}
