import { errorMessage } from '../../../platform/error-message'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { PreparationHandle } from '../preparation/preparation-controller'
import type { OpenableFile } from '../services/document-reading'
import type { FileHandleLike, SourceIdentity } from '../store/document-source'
import { materializeGraph } from './materialize-graph'
import type { PendingOpenEntry } from './pending-open-registry'
import { isSameSource } from './source-identity'
import type { ChosenTab, TabsStore } from './tabs-store'

const HTML_NAME = /\.(html?|xhtml)$/i
const FIG_NAME = /\.fig$/i

type Decision =
  | { kind: 'existing' }
  | { kind: 'pending'; completion: Promise<void> }
  | { kind: 'owner'; chosen: ChosenTab; preparation: PreparationHandle; entry: PendingOpenEntry; settle: { resolve(): void; reject(error: unknown): void } }

function withoutLastExtension(name: string): string {
  const dot = name.lastIndexOf('.')
  return dot > 0 ? name.slice(0, dot) : name
}

async function decide(tabs: TabsStore, file: OpenableFile, identity: SourceIdentity): Promise<Decision> {
  const { path } = identity
  const pending = await tabs.pendingOpens.findPending(identity)
  if (pending) {
    const tab = tabs.getTabForStore(pending.store)
    if (tab) tabs.activate(tab.id)
    return { kind: 'pending', completion: pending.completion }
  }
  if (identity.handle !== null || identity.path !== null) {
    for (const tab of tabs.getTabsSnapshot()) {
      const known = tab.store.getSourceIdentity()
      // The comparison may wait on the browser; the tab must still hold the same source afterwards.
      if ((await isSameSource(known, identity)) && tab.store.getSourceIdentity() === known && tabs.getTabById(tab.id)) {
        tabs.activate(tab.id)
        if (path !== null && FIG_NAME.test(path)) {
          tabs.covers.listen(path, tab.store)
          tabs.covers.refresh(path, tab.store)
        }
        return { kind: 'existing' }
      }
    }
  }
  const chosen = tabs.chooseTabForOpen()
  const { store } = chosen.tab
  store.state.documentName = withoutLastExtension(file.name)
  const preparation = store.preparationController.begin({ kind: HTML_NAME.test(file.name) ? 'dom-import' : 'document-open', subject: file.name })
  let settle!: { resolve(): void; reject(error: unknown): void }
  const completion = new Promise<void>((resolve, reject) => (settle = { resolve, reject }))
  // Only callers waiting on the same file observe this promise.
  completion.catch(() => undefined)
  const entry: PendingOpenEntry = { completion, identity, store }
  tabs.pendingOpens.add(entry)
  return { kind: 'owner', chosen, preparation, entry, settle }
}

/**
 * Opens a file in a tab: an open of the same file in flight is waited for, a tab already holding it
 * is brought forward, otherwise the file is read into the chosen tab. A failed open closes the tab it
 * made; a reused tab keeps what the failure left.
 */
export async function openFileInTab(tabs: TabsStore, file: OpenableFile, handle: FileHandleLike | null, path: string | null): Promise<void> {
  const identity: SourceIdentity = { handle, path }
  const decision = await tabs.pendingOpens.decide(() => decide(tabs, file, identity))
  if (decision.kind === 'existing') return
  if (decision.kind === 'pending') return decision.completion
  const { chosen, preparation, entry, settle } = decision
  const { store } = chosen.tab
  const { signal } = preparation
  try {
    await tabs.waitForFrame()
    signal.throwIfAborted()
    preparation.update({ phase: 'reading', detail: file.name })
    let graph: SceneGraph
    let format = 'fig'
    if (FIG_NAME.test(file.name)) {
      preparation.update({ phase: 'decoding', detail: file.name })
      graph = await tabs.options.documents.decodeFig(file, signal)
    } else {
      const data = new Uint8Array(await file.arrayBuffer())
      signal.throwIfAborted()
      const read = await tabs.options.documents.readDocument({ name: file.name, mimeType: file.type || undefined, data })
      signal.throwIfAborted()
      graph = read.graph
      format = read.sourceFormat
    }
    const coverPath = format === 'fig' && path !== null ? path : null
    const recordSource = () => {
      store.setDocumentSource(file.name, format, handle, path)
      if (coverPath) tabs.covers.listen(coverPath, store)
    }
    await materializeGraph(store, graph, recordSource, preparation, tabs.options.createHeadlessCore)
    if (coverPath) tabs.covers.refresh(coverPath, store)
    settle.resolve()
    preparation.complete()
  } catch (error) {
    if (!signal.aborted) preparation.fail({ code: 'decode-failed', message: errorMessage(error), retryable: true })
    settle.reject(error)
    await tabs.releaseChosenTab(chosen)
    throw error
  } finally {
    tabs.pendingOpens.remove(entry)
  }
}
