import type { CachedStorageDocument, StorageDocument } from '../services/cloud-documents'
import { materializeGraph } from './materialize-graph'
import type { TabsStore } from './tabs-store'

/** The cached copy serves unless the listing is trusted and newer than it (unsynchronised local work always wins). */
function cacheServes(cached: CachedStorageDocument | undefined, listed: StorageDocument): cached is CachedStorageDocument & { figBytes: Uint8Array } {
  if (!cached?.figBytes) return false
  return !cached.synchronized || !listed.metadataAuthoritative || Date.parse(cached.updatedAt) >= Date.parse(listed.updatedAt)
}

function errorFields(error: unknown): { name: string; message: string; code: string | null; retryable: boolean | undefined } {
  const record = (typeof error === 'object' && error !== null ? error : {}) as { name?: unknown; message?: unknown; code?: unknown; retryable?: unknown }
  return {
    name: typeof record.name === 'string' ? record.name : 'Error',
    message: typeof record.message === 'string' ? record.message : String(error),
    code: typeof record.code === 'string' ? record.code : null,
    retryable: typeof record.retryable === 'boolean' ? record.retryable : undefined,
  }
}

/** Opens a cloud document in a tab: from the local cache when it serves, else downloaded and cached. */
export async function openStorageDocumentInTab(tabs: TabsStore, document: StorageDocument): Promise<void> {
  const cloud = tabs.options.cloudDocuments
  if (!cloud) throw new Error('Cloud storage is not available')
  const providerId = cloud.activeProviderId()
  const bound = tabs.getTabsSnapshot().find((tab) => {
    const binding = tab.store.getStorageBinding()
    return binding?.providerId === providerId && binding.documentId === document.id
  })
  if (bound) {
    tabs.activate(bound.id)
    cloud.markRecent(document)
    return
  }
  const chosen = tabs.chooseTabForOpen()
  const { store } = chosen.tab
  store.state.documentName = document.name
  const preparation = store.preparationController.begin({ kind: 'storage-open', subject: document.name })
  const { signal } = preparation
  try {
    preparation.update({ phase: 'reading', detail: document.name })
    const cached = await cloud.readCache(document.id)
    signal.throwIfAborted()
    let bytes: Uint8Array
    if (cacheServes(cached, document)) bytes = cached.figBytes
    else {
      bytes = await cloud.download(
        document.id,
        (completed, total) => preparation.update({ phase: 'reading', detail: document.name, completed, total, unit: 'bytes' }),
        signal,
      )
      await cloud.writeCache(document.id, bytes, document.name, document.updatedAt)
      signal.throwIfAborted()
    }
    const copy = bytes.slice()
    const file = { name: `${document.name}.fig`, type: '', arrayBuffer: async () => copy.slice().buffer }
    preparation.update({ phase: 'decoding', detail: file.name })
    const graph = await tabs.options.documents.decodeFig(file, signal)
    await materializeGraph(
      store,
      graph,
      () => store.setStorageDocumentSource({ providerId, documentId: document.id }, document.name),
      preparation,
      tabs.options.createHeadlessCore,
    )
    cloud.markRecent(document)
    preparation.complete()
  } catch (error) {
    if (!signal.aborted) {
      const fields = errorFields(error)
      preparation.fail({ code: 'read-failed', message: fields.message, retryable: fields.retryable ?? true })
      tabs.options.diagnostics?.recordStorageOperationFailed({
        operation: 'download',
        errorName: fields.name,
        errorCode: fields.code,
        retryable: fields.retryable ?? null,
      })
      tabs.options.notify?.('error', `Could not open “${document.name}”: ${fields.message}`)
    }
    await tabs.releaseChosenTab(chosen)
    throw error
  }
}
