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
