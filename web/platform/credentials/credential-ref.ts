// The address of one stored secret and the rules every back end checks before it touches storage.

/** Which secret: the integration (a provider id), its profile and the field within it. */
export interface CredentialRef {
  integrationId: string
  profileId: string
  field: string
}

export type CredentialErrorCode = 'invalid-reference' | 'invalid-value' | 'locked' | 'unavailable' | 'failed'
export type CredentialStatus = 'configured' | 'missing' | 'locked' | 'unavailable'
export type CredentialStoreAvailability = 'available' | 'locked' | 'unavailable'

export class CredentialStoreError extends Error {
  override readonly name = 'CredentialStoreError'

  constructor(
    readonly code: CredentialErrorCode,
    message: string,
  ) {
    super(message)
  }
}

const PART = /^[a-z0-9._-]{1,64}$/
const MAX_VALUE_BYTES = 16 * 1024

/** The account text the native store uses too: "v1:" and the three parts joined by ":". */
export function credentialAccount(reference: CredentialRef): string {
  const parts = [reference?.integrationId, reference?.profileId, reference?.field]
  if (!parts.every((part) => typeof part === 'string' && PART.test(part))) {
    throw new CredentialStoreError('invalid-reference', 'Credential reference is invalid')
  }
  return `v1:${parts.join(':')}`
}

/** Note the order: the field comes before the profile. */
export function makeCredentialRef(integrationId: string, field: string, profileId = 'default'): CredentialRef {
  const reference = { integrationId, profileId, field }
  credentialAccount(reference)
  return reference
}

export function checkCredentialValue(value: string): void {
  const bytes = typeof value === 'string' ? new TextEncoder().encode(value).byteLength : 0
  if (bytes === 0 || bytes > MAX_VALUE_BYTES) throw new CredentialStoreError('invalid-value', 'Credential value is invalid')
}

/** What every back end offers; `backend` names it. */
export interface CredentialBackend {
  readonly backend: 'native' | 'browser' | 'memory'
  availability(): Promise<CredentialStoreAvailability>
  status(reference: CredentialRef): Promise<CredentialStatus>
  read(reference: CredentialRef): Promise<string | null>
  write(reference: CredentialRef, value: string): Promise<void>
  remove(reference: CredentialRef): Promise<void>
}
