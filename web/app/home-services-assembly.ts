// Hands the home screen the page's document opening and cloud storage listing.
import { readProviderPreferences, selectedProviderId } from '../files/storage/storage-providers'
import { registerHomeServices } from '../workspace/home/home-services'
import { openDocumentDialog, openDocumentPath } from './open-document-path'
import { appStorage, storageProviders } from './storage-assembly'
import { useTabsStore } from './tabs'

export function installHomeServices(): void {
  const tabs = useTabsStore()
  registerHomeServices({
    openLocalPath: (path) => openDocumentPath(tabs, path),
    openStoredDocument: (document) => tabs.openStorageDocumentInNewTab(document),
    openFiles: () => openDocumentDialog(tabs),
    storage: async () => (await appStorage()).workspace,
    storageProvider() {
      const id = selectedProviderId()
      const label = storageProviders.list().find((provider) => provider.id === id)?.label ?? id
      return { id, label, preferences: readProviderPreferences(id) }
    },
    homeTabActive: () => tabs.activeTab.value?.kind === 'home',
  })
}
