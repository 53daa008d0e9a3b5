// The adapter the outbox uses: only for a provider whose settings and secrets are all in place.
import type { CredentialRef, CredentialStatus } from '../../platform/credentials/credential-ref'
import { StorageSyncBlockedError } from './storage-sync'
import type { StorageAdapter } from './storage-adapter'
import {
  credentialStatuses,
  preferencesConfigured,
  readProviderPreferences,
  type CredentialResolver,
  type StorageProviderRegistry,
} from './storage-providers'

export interface CredentialAccessLike {
  manager: { status(reference: CredentialRef): Promise<CredentialStatus> }
  resolver: CredentialResolver
}

export async function configuredAdapter(
  registry: StorageProviderRegistry,
  providerId: string,
  credentials: CredentialAccessLike,
  preferences: Readonly<Record<string, string>> = readProviderPreferences(providerId),
): Promise<StorageAdapter> {
  const provider = registry.get(providerId)
  if (!preferencesConfigured(provider, preferences)) throw new StorageSyncBlockedError('Storage is not configured')
  const statuses = await credentialStatuses(provider, (reference) => credentials.manager.status(reference))
  if (provider.credentialFields.some((field) => field.required && statuses[field.id] !== 'configured')) {
    throw new StorageSyncBlockedError('Storage credentials are unavailable')
  }
  return registry.createAdapter(providerId, preferences, credentials.resolver)
}
