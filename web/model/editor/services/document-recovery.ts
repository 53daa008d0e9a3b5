/**
 * A store's crash recovery as the tabs drive it. The application's writes snapshots into the
 * browser's recovery database.
 */
export interface DocumentRecovery {
  /** Writes the store's recovery snapshot now; resolves when it is written (or nothing needed writing). */
  persistNow(store: { getRecoveryId(): string }): Promise<void>
}

/** What restoring reads of a stored snapshot. */
export interface RecoverySnapshotRecord {
  id: string
  documentName: string
  sceneVersion: number
  /** A complete `.fig` file of the document. */
  figBytes: Uint8Array
}

/** The stored snapshots of every tab; the application's recovery database is one. */
export interface RecoverySnapshots {
  list(): Promise<Omit<RecoverySnapshotRecord, 'figBytes'>[]>
  read(id: string): Promise<RecoverySnapshotRecord | undefined>
  remove(id: string): Promise<void>
}
