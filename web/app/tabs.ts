// The page's one tabs store. The automation handle reads the tabs through `getTabs`, so scripts and
// tests see which documents are open, `openFile` opens one by address and `openWithPaths` lists the
// paths the desktop host handed over.
import type { TabsStore, TabSummary } from '../model/editor/tabs/tabs-store'
import { automationHandle } from './automation-handle'
import { createAppTabsStore } from './editor-assembly'
import { installNavigationBenchmark } from './navigation-benchmark'
import { openDocumentAddress } from './open-document-path'
import { receivedOpenPaths } from './open-with-drain'
import { installStorageAutomation } from './storage-automation'

const tabsStore = createAppTabsStore()

export function useTabsStore(): TabsStore {
  return tabsStore
}

const handle = automationHandle()
if (handle) {
  handle.getTabs = (): TabSummary[] => tabsStore.tabs.value.map((tab) => ({ ...tab }))
  handle.openFile = (address: string): Promise<void> => openDocumentAddress(tabsStore, address)
  handle.openWithPaths = (): string[] => [...receivedOpenPaths]
  installStorageAutomation(handle, tabsStore)
}
installNavigationBenchmark()
