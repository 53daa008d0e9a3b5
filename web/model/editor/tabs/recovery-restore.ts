import { errorMessage } from '../../../platform/error-message'
import type { TabsStore } from './tabs-store'
import { materializeGraph } from './materialize-graph'

export const SNAPSHOT_GONE = 'Recovery snapshot is no longer available'

/** Opens a crash-recovery snapshot in a tab, which continues under the snapshot's recovery id and scene clock. */
export async function restoreSnapshotInTab(tabs: TabsStore, snapshotId: string): Promise<void> {
  const snapshot = await tabs.options.recoverySnapshots?.read(snapshotId)
  if (!snapshot) throw new Error(SNAPSHOT_GONE)
  const { store } = tabs.chooseTabForOpen().tab
  const preparation = store.preparationController.begin({ kind: 'recovery-restore', subject: snapshot.documentName })
  const { signal } = preparation
  try {
    preparation.update({ phase: 'reading', detail: snapshot.documentName })
    const bytes = snapshot.figBytes
    const file = { name: `${snapshot.documentName}.fig`, type: '', arrayBuffer: async () => bytes.slice().buffer }
    preparation.update({ phase: 'decoding', detail: file.name })
    const graph = await tabs.options.documents.decodeFig(file, signal)
    await materializeGraph(
      store,
      graph,
      () => {
        store.state.documentName = snapshot.documentName
        store.adoptRecoverySnapshot(snapshot.id, snapshot.sceneVersion)
      },
      preparation,
      tabs.options.createHeadlessCore,
    )
    preparation.complete()
  } catch (error) {
    if (!signal.aborted) preparation.fail({ code: 'decode-failed', message: errorMessage(error), retryable: true })
    throw error
  }
}
