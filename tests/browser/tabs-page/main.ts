// A bare page for the browser tests of opening documents in tabs: the application's own tabs store.
import { createAppTabsStore } from '../../../web/app/editor-assembly'

const tabs = createAppTabsStore()
tabs.createTab()

/** Opens the bytes as a file in a tab and reports the tabs and the active document. */
async function openInTab(bytes: Uint8Array, name: string) {
  const events: string[] = []
  tabs.getActiveStore().onPreparationEvent('preparation:updated', (state) => events.push(state.phase))
  let error: string | null = null
  try {
    await tabs.openFileInNewTab(new File([bytes as BlobPart], name))
  } catch (failure) {
    error = failure instanceof Error ? failure.message : String(failure)
  }
  const store = tabs.getActiveStore()
  return {
    error,
    phases: [...new Set(events)],
    tabs: tabs.tabs.value.map((tab) => ({ name: tab.name, isActive: tab.isActive, isPreparing: tab.isPreparing })),
    pages: store.graph.getPages().map((page) => page.name),
    currentPage: store.graph.getNode(store.state.currentPageId)?.name ?? null,
    nodesOnPage: store.graph.flattenTree(store.state.currentPageId).length,
    canUndo: store.undo.canUndo,
  }
}

const harness = { openInTab }
export type TabsHarness = typeof harness

Object.assign(window, harness)
document.body.dataset.ready = 'true'
