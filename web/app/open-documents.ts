// The open documents as the menus and keys see them, and the tab actions they call.
import type { TabsStore } from '../model/editor/tabs/tabs-store'
import type { DocumentKeys } from '../workspace/commands/key-bindings'
import type { MenuDocuments } from '../workspace/menus/menu-handlers'
import type { OpenDocuments } from '../workspace/menus/menu-dispatchers'
import { openDocumentDialog } from './open-document-path'

export function openDocuments(tabs: TabsStore): OpenDocuments {
  return {
    activeStore: () => tabs.activeTab.value?.store,
    stores: () => tabs.tabList.value.map((tab) => tab.store),
  }
}

/** The active document tab's store; the Home tab has no document to act on. */
export function activeDocumentStore(tabs: TabsStore) {
  const tab = tabs.activeTab.value
  return tab?.kind === 'document' ? tab.store : undefined
}

export function tabActions(tabs: TabsStore): MenuDocuments & DocumentKeys {
  const closeActiveTab = () => {
    const tab = tabs.activeTab.value
    if (tab) void tabs.closeTab(tab.id)
  }
  return {
    openFile: () => void openDocumentDialog(tabs),
    closeActiveTab,
    createTab: () => void tabs.createTab(),
    save: () => void activeDocumentStore(tabs)?.saveFigFile(),
    saveAs: () => void activeDocumentStore(tabs)?.saveFigFileAs(),
  }
}
