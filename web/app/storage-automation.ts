// Cloud storage on the automation handle: scripts and end-to-end tests set it up, list the
// workspace and open stored documents the way the settings panel and Home view will.
import type { ListedDocument } from '../files/storage/storage-adapter'
import { credentialRefFor, selectedProviderId, setProviderPreference } from '../files/storage/storage-providers'
import { syncStatusText } from '../files/storage/sync-status'
import type { TabsStore } from '../model/editor/tabs/tabs-store'
import { credentialAccess } from '../platform/credentials/credential-manager'
import type { AutomationHandle } from './automation-handle'
import { appStorage, storageProviders } from './storage-assembly'

export interface StorageSettingsInput {
  preferences: Readonly<Record<string, string>>
  credentials: Readonly<Record<string, string>>
}

export function installStorageAutomation(handle: AutomationHandle, tabs: TabsStore): void {
  handle.storage = {
    /** Saves the selected provider's settings and secrets, then retries every waiting upload. */
    async configure(input: StorageSettingsInput): Promise<void> {
      const provider = storageProviders.get(selectedProviderId())
      for (const [field, value] of Object.entries(input.preferences)) setProviderPreference(provider, field, value)
      for (const [field, value] of Object.entries(input.credentials)) {
        if (!provider.credentialFields.some((declared) => declared.id === field)) throw new Error(`Unknown credential field for ${provider.id}: ${field}`)
        await credentialAccess.manager.set(credentialRefFor(provider.id, field), value)
      }
      await (await appStorage()).sync.retry()
    },
    listDocuments: async (): Promise<ListedDocument[]> => (await (await appStorage()).workspace.refresh())?.documents ?? [],
    openDocument: (document: ListedDocument): Promise<void> => tabs.openStorageDocumentInNewTab(document),
    async status(): Promise<{ text: string | null; pendingCount: number }> {
      const { state } = (await appStorage()).sync
      return { text: syncStatusText(state), pendingCount: state.pendingCount }
    },
  }
}
