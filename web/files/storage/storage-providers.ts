// The storage providers the user can choose, their settings and the secrets they need.
import { makeCredentialRef, type CredentialRef, type CredentialStatus } from '../../platform/credentials/credential-ref'
import { readStorageItem, STORAGE_PREFERENCES_KEY, STORAGE_PROVIDER_KEY, writeStorageItem } from '../../platform/storage/local-storage'
import { createS3Adapter } from './s3-adapter'
import type { StorageAdapter } from './storage-adapter'

export interface PreferenceField {
  id: string
  label: string
  kind: 'url' | 'text'
  required: boolean
}

export interface CredentialField {
  id: string
  label: string
  required: boolean
}

/** How an adapter reaches secrets: only fields its provider declares. */
export interface CredentialResolver {
  resolve(reference: CredentialRef): Promise<string | null>
}

export interface AdapterContext {
  preferences: Readonly<Record<string, string>>
  credential(field: string): Promise<string | null>
}

export interface StorageProvider {
  id: string
  label: string
  description: string
  preferenceFields: readonly PreferenceField[]
  credentialFields: readonly CredentialField[]
  createAdapter(context: AdapterContext): StorageAdapter
}

export const S3_PROVIDER: StorageProvider = {
  id: 's3-compatible',
  label: 'S3 storage',
  description: 'AWS S3, Backblaze B2, Cloudflare R2, MinIO, and compatible storage',
  preferenceFields: [
    { id: 'endpoint', label: 'Endpoint', kind: 'url', required: true },
    { id: 'bucket', label: 'Bucket', kind: 'text', required: true },
    { id: 'region', label: 'Region', kind: 'text', required: false },
  ],
  credentialFields: [
    { id: 'access-key-id', label: 'Access key ID', required: true },
    { id: 'secret-access-key', label: 'Secret access key', required: true },
  ],
  createAdapter: (context) =>
    createS3Adapter(async () => {
      const [accessKeyId, secretAccessKey] = await Promise.all([context.credential('access-key-id'), context.credential('secret-access-key')])
      if (!accessKeyId || !secretAccessKey) throw new Error('S3 credentials are required')
      for (const field of S3_PROVIDER.preferenceFields) {
        if (field.required && !context.preferences[field.id]?.trim()) throw new Error(`S3 ${field.id} is required`)
      }
      const { endpoint = '', bucket = '', region } = context.preferences
      return { endpoint, bucket, region, accessKeyId, secretAccessKey }
    }),
}

export function credentialRefFor(providerId: string, field: string, profileId = 'default'): CredentialRef {
  return makeCredentialRef(providerId, field, profileId)
}

export class StorageProviderRegistry {
  private readonly providers = new Map<string, StorageProvider>()

  constructor(providers: readonly StorageProvider[] = [S3_PROVIDER]) {
    for (const provider of providers) {
      if (this.providers.has(provider.id)) throw new Error('Storage provider IDs must be unique')
      this.providers.set(provider.id, provider)
    }
  }

  list(): StorageProvider[] {
    return [...this.providers.values()]
  }

  get(id: string): StorageProvider {
    const provider = this.providers.get(id)
    if (!provider) throw new Error(`Unknown storage provider: ${id}`)
    return provider
  }

  createAdapter(providerId: string, preferences: Readonly<Record<string, string>>, resolver: CredentialResolver, profileId = 'default'): StorageAdapter {
    const provider = this.get(providerId)
    return provider.createAdapter({
      preferences,
      credential: (field) => {
        if (!provider.credentialFields.some((declared) => declared.id === field)) {
          throw new Error(`Unknown credential field for ${providerId}: ${field}`)
        }
        return resolver.resolve(credentialRefFor(providerId, field, profileId))
      },
    })
  }
}

type PreferenceTable = Record<string, Record<string, string>>

function readPreferenceTable(): PreferenceTable {
  try {
    const parsed: unknown = JSON.parse(readStorageItem(STORAGE_PREFERENCES_KEY) ?? '{}')
    const table: PreferenceTable = Object.create(null)
    if (typeof parsed !== 'object' || parsed === null) return table
    for (const [provider, values] of Object.entries(parsed)) {
      if (typeof values !== 'object' || values === null) continue
      table[provider] = Object.fromEntries(Object.entries(values).filter((entry): entry is [string, string] => typeof entry[1] === 'string'))
    }
    return table
  } catch {
    return Object.create(null)
  }
}

export function selectedProviderId(): string {
  return readStorageItem(STORAGE_PROVIDER_KEY) ?? S3_PROVIDER.id
}

export function readProviderPreferences(providerId: string): Record<string, string> {
  return { ...readPreferenceTable()[providerId] }
}

export function setProviderPreference(provider: StorageProvider, field: string, value: string): void {
  if (!provider.preferenceFields.some((declared) => declared.id === field)) throw new Error(`Unknown preference field for ${provider.id}: ${field}`)
  const table = readPreferenceTable()
  table[provider.id] = { ...table[provider.id], [field]: value.trim() }
  writeStorageItem(STORAGE_PREFERENCES_KEY, JSON.stringify(table))
}

export function preferencesConfigured(provider: StorageProvider, preferences: Readonly<Record<string, string>>): boolean {
  return provider.preferenceFields.every((field) => !field.required || !!preferences[field.id]?.trim())
}

export async function credentialStatuses(
  provider: StorageProvider,
  status: (reference: CredentialRef) => Promise<CredentialStatus>,
): Promise<Record<string, CredentialStatus>> {
  const entries = await Promise.all(provider.credentialFields.map(async (field) => [field.id, await status(credentialRefFor(provider.id, field.id))] as const))
  return Object.fromEntries(entries)
}
