/** What is stored about one crash-recovery snapshot. */
export interface RecoverySnapshotMeta {
  /** The tab's recovery id (a random UUID), or the id of a restored snapshot. */
  id: string
  documentName: string
  /** ISO 8601 time of writing. */
  updatedAt: string
  sceneVersion: number
  byteLength: number
  formatVersion: 1
}

export interface RecoverySnapshot extends RecoverySnapshotMeta {
  /** A complete `.fig` file of the document. */
  figBytes: Uint8Array
}

/**
 * The crash-recovery snapshots of every tab of the page. Answers copies; a snapshot is listed and
 * read only when both its record and its bytes exist.
 */
export interface RecoverySnapshotStore {
  /** Newest `updatedAt` first. */
  list(): Promise<RecoverySnapshotMeta[]>
  read(id: string): Promise<RecoverySnapshot | undefined>
  write(id: string, documentName: string, sceneVersion: number, figBytes: Uint8Array): Promise<RecoverySnapshotMeta>
  remove(id: string): Promise<void>
  clear(): Promise<void>
}
