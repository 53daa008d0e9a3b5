// Reading a tab's file again after another program changed it: the view stays where it was when
// the shown page still exists, the history starts empty, and the read content counts as saved.
import { errorMessage } from '../../platform/error-message'
import type { EditorCore } from '../../model/editor/editor-core'
import type { DocumentReading, OpenableFile } from '../../model/editor/services/document-reading'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { materializeGraph } from '../../model/editor/tabs/materialize-graph'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { DocumentFileHandle, DocumentPlatform } from './document-platform'
import type { DocumentNotices } from './document-notices'

export interface ReloadDeps {
  platform: DocumentPlatform
  documents: DocumentReading
  notices: DocumentNotices
  createHeadlessCore(graph: SceneGraph): EditorCore
}

async function readSourceFile(store: EditorStore, platform: DocumentPlatform): Promise<OpenableFile | null> {
  const { filePath, fileHandle } = store.documentSource
  if (platform.desktop && filePath) {
    const bytes = await platform.readFile(filePath)
    return new File([bytes as BlobPart], `${store.state.documentName}.fig`)
  }
  return fileHandle ? (fileHandle as DocumentFileHandle).getFile() : null
}

export async function reloadFromDisk(store: EditorStore, deps: ReloadDeps): Promise<void> {
  const { documentSource, state } = store
  if (!(deps.platform.desktop && documentSource.filePath) && !documentSource.fileHandle) return
  const preparation = store.preparationController.begin({ kind: 'document-reload', subject: state.documentName })
  const { signal } = preparation
  const view = { panX: state.panX, panY: state.panY, zoom: state.zoom, pageId: state.currentPageId }
  try {
    preparation.update({ phase: 'reading', detail: state.documentName })
    const file = await readSourceFile(store, deps.platform)
    if (!file) return preparation.complete()
    preparation.update({ phase: 'decoding', detail: file.name })
    const graph = await deps.documents.decodeFig(file, signal)
    signal.throwIfAborted()
    await materializeGraph(store, graph, () => {}, preparation, deps.createHeadlessCore)
    store.setSelectedIds(new Set())
    if (view.pageId !== state.currentPageId && graph.getNode(view.pageId)?.type === 'CANVAS') {
      await store.switchPage(view.pageId, { preparation })
    }
    Object.assign(state, { panX: view.panX, panY: view.panY, zoom: view.zoom })
    store.requestRender()
    store.markSaved()
    preparation.complete()
  } catch (error) {
    if (signal.aborted) return
    preparation.fail({ code: 'decode-failed', message: errorMessage(error), retryable: true })
    deps.notices.openFailed(state.documentName, error)
  }
}
