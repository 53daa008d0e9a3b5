import type { EditorStore } from '../store/editor-store'

/**
 * A store's document on disk and in the recovery database: saving, autosave, watching the file,
 * reloading it and crash-recovery snapshots. The application's writes `.fig` files.
 */
export interface DocumentIO {
  /** Resolves true when the document reached a file, a cloud canvas or a finished download. */
  saveFigFile(): Promise<boolean>
  saveFigFileAs(): Promise<boolean>
  /** The store's source was just replaced: watching restarts and the current version counts as protected. */
  sourceChanged(): void
  startWatchingCurrentFile(): void
  reloadFromDisk(): Promise<void>
  persistRecoveryNow(): Promise<void>
  /** The store continues under a restored snapshot; the snapshot it wrote before is removed. */
  adoptRecoverySnapshot(previousId: string, snapshotId: string, sceneVersion: number): Promise<void>
  dispose(): void
}

export type DocumentIOFactory = (store: EditorStore) => DocumentIO
