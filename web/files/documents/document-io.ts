// The document I/O of one tab: saving, autosave, watching the file, reloading and crash recovery,
// wired to each other and to the store.
import type { EditorCore } from '../../model/editor/editor-core'
import type { DocumentIO } from '../../model/editor/services/document-io'
import type { DocumentReading } from '../../model/editor/services/document-reading'
import type { EditorStore } from '../../model/editor/store/editor-store'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { RecoveryController } from '../recovery/recovery-controller'
import type { RecoverySnapshotStore } from '../services/recovery-snapshot-store'
import { AutosaveController } from './autosave-controller'
import type { DocumentNotices } from './document-notices'
import type { DocumentPlatform } from './document-platform'
import { encodeFigDocument } from './encode-document'
import { FileWatcher } from './file-watcher'
import { reloadFromDisk } from './reload-from-disk'
import { SaveController, type CloudRevisionWriter } from './save-controller'

export interface DocumentIODeps {
  platform: DocumentPlatform
  notices: DocumentNotices
  documents: DocumentReading
  createHeadlessCore(graph: SceneGraph): EditorCore
  snapshots: RecoverySnapshotStore
  /** Reactive: the recovery preference. */
  recoveryEnabled(): boolean
  /** The bytes a save writes. */
  encode(store: EditorStore): Promise<Uint8Array>
  writeCloudRevision?: CloudRevisionWriter
}

export function createDocumentIO(store: EditorStore, deps: DocumentIODeps): DocumentIO {
  const { platform, notices } = deps
  const reload = () => reloadFromDisk(store, deps)
  const watcher = new FileWatcher(store.documentSource, platform, () => {
    // Unsaved work is never replaced without asking.
    if (store.hasUnsavedChanges) notices.fileChangedOnDisk(store.state.documentName, () => void reload())
    else void reload()
  })
  const recovery = new RecoveryController(
    {
      state: store.state,
      getRecoveryId: () => store.getRecoveryId(),
      // A file-opened document with unsaved edits is protected by snapshots too: with autosave off,
      // a crash would otherwise lose every edit.
      isProtected: () => store.documentSource.hasWritableSource && !store.hasUnsavedChanges,
      buildSnapshotBytes: () => encodeFigDocument(store.graph, store.state.currentPageId),
    },
    { snapshots: deps.snapshots, enabled: deps.recoveryEnabled },
  )
  const saver = new SaveController(store, {
    platform,
    notices,
    encode: deps.encode,
    protect: (version) => recovery.markProtectedVersion(version),
    startWatching: () => watcher.startWatchingFile(),
    writeCloudRevision: deps.writeCloudRevision,
  })
  const autosave = new AutosaveController(
    store,
    async (version) => {
      const mark = { ...store.captureSaveMark(), version }
      await saver.writeFile(await deps.encode(store), mark)
    },
    (error) => notices.autosaveFailed(store.state.documentName, error),
  )
  const protectCurrent = () =>
    recovery.markProtectedVersion(store.state.sceneVersion).catch((error: unknown) => console.warn('[Recovery] Cleanup after a source change failed:', error))

  return {
    saveFigFile: () => saver.saveFigFile(),
    saveFigFileAs: () => saver.saveFigFileAs(),
    sourceChanged() {
      watcher.stopWatchingFile()
      void protectCurrent()
      // Only a file the document was read from is watched; a planned path is watched once saved.
      const { filePath, fileHandle, identity } = store.documentSource
      if ((filePath !== null && identity.path === filePath) || (fileHandle !== null && identity.handle === fileHandle)) watcher.startWatchingFile()
    },
    startWatchingCurrentFile: () => watcher.startWatchingFile(),
    reloadFromDisk: reload,
    persistRecoveryNow: () => recovery.persistNow(),
    adoptRecoverySnapshot: (previousId, snapshotId, version) => recovery.adoptRecoverySnapshot(previousId, snapshotId, version),
    dispose() {
      watcher.stopWatchingFile()
      autosave.disposeAutosave()
      recovery.disposeRecovery()
    },
  }
}
