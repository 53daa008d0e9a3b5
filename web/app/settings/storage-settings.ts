// What the cloud storage panel does with the selected provider: its texts, its settings and
// secrets, and the connection test. Every saved change retries the waiting uploads at once.
import type { CredentialStatus } from '../../platform/credentials/credential-ref'
import { credentialAccess } from '../../platform/credentials/credential-manager'
import { errorMessage } from '../../platform/error-message'
import {
  credentialRefFor,
  credentialStatuses,
  preferencesConfigured,
  selectedProviderId,
  setProviderPreference,
  type StorageProvider,
} from '../../files/storage/storage-providers'
import type { settingsMessages } from '../../workspace/messages/namespaces/settings'
import { appStorage, configuredStorageAdapter, storageProviders } from '../storage-assembly'

type SettingsTexts = ReturnType<typeof settingsMessages.get>

/** The translated label of a provider's field; the provider's own label for a field we do not know. */
const FIELD_LABELS: Readonly<Record<string, keyof SettingsTexts>> = {
  endpoint: 'storageEndpoint',
  bucket: 'storageBucket',
  region: 'storageRegion',
  'access-key-id': 'storageAccessKeyId',
  'secret-access-key': 'storageSecretAccessKey',
}

export function fieldLabel(field: { id: string; label: string }, texts: SettingsTexts): string {
  const key = FIELD_LABELS[field.id]
  return key ? (texts[key] as string) : field.label
}

export function providerDescription(provider: StorageProvider, texts: SettingsTexts): string {
  return provider.id === 's3-compatible' ? texts.storageS3Description : provider.description
}

export function selectedProvider(): StorageProvider {
  return storageProviders.get(selectedProviderId())
}

async function retryUploads(): Promise<void> {
  await (await appStorage()).sync.retry()
}

export async function savePreference(provider: StorageProvider, field: string, value: string): Promise<void> {
  setProviderPreference(provider, field, value)
  await retryUploads()
}

export function loadStatuses(provider: StorageProvider): Promise<Record<string, CredentialStatus>> {
  return credentialStatuses(provider, (reference) => credentialAccess.manager.status(reference))
}

export async function saveSecret(provider: StorageProvider, field: string, value: string): Promise<void> {
  await credentialAccess.manager.set(credentialRefFor(provider.id, field), value)
  await retryUploads()
}

export async function clearSecret(provider: StorageProvider, field: string): Promise<void> {
  await credentialAccess.manager.clear(credentialRefFor(provider.id, field))
  await retryUploads()
}

export function isConfigured(
  provider: StorageProvider,
  preferences: Readonly<Record<string, string>>,
  statuses: Readonly<Record<string, CredentialStatus>>,
): boolean {
  return (
    preferencesConfigured(provider, preferences) &&
    provider.credentialFields.every((field) => !field.required || statuses[field.id] === 'configured')
  )
}

/** Runs the provider's connection test; answers null when connected, else the reason. */
export async function testConnection(provider: StorageProvider): Promise<string | null> {
  await retryUploads()
  try {
    const result = await (await configuredStorageAdapter(provider.id)).testConnection()
    return result.ok ? null : result.message
  } catch (error) {
    return errorMessage(error) || String(error)
  }
}
