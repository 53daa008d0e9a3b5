// The desktop back end: the system credential store behind the host's credential commands.
import { invoke } from '../host/host'
import {
  CredentialStoreError,
  type CredentialBackend,
  type CredentialErrorCode,
  type CredentialRef,
  type CredentialStatus,
  type CredentialStoreAvailability,
} from './credential-ref'

const CODES: ReadonlySet<unknown> = new Set(['invalid-reference', 'invalid-value', 'locked', 'unavailable', 'failed'])

async function call<T>(command: string, args?: Record<string, unknown>): Promise<T> {
  try {
    return await invoke<T>(command, args)
  } catch (error) {
    const record = typeof error === 'object' && error !== null ? (error as { code?: unknown; message?: unknown }) : {}
    const code = CODES.has(record.code) ? (record.code as CredentialErrorCode) : 'failed'
    const message = typeof record.message === 'string' && record.message ? record.message : 'System credential operation failed'
    throw new CredentialStoreError(code, message)
  }
}

export class NativeCredentialStore implements CredentialBackend {
  readonly backend = 'native' as const

  availability(): Promise<CredentialStoreAvailability> {
    return call('credential_store_availability')
  }

  status(reference: CredentialRef): Promise<CredentialStatus> {
    return call('credential_status', { reference })
  }

  read(reference: CredentialRef): Promise<string | null> {
    return call('credential_read', { reference })
  }

  async write(reference: CredentialRef, value: string): Promise<void> {
    await call('credential_write', { reference, value })
  }

  async remove(reference: CredentialRef): Promise<void> {
    await call('credential_remove', { reference })
  }
}
