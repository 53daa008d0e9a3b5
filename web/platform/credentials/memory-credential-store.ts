// The browser's session-only back end: secrets live in this page's memory and go with it.
import { checkCredentialValue, credentialAccount, type CredentialBackend, type CredentialRef, type CredentialStatus } from './credential-ref'

export class MemoryCredentialStore implements CredentialBackend {
  readonly backend = 'memory' as const
  private readonly values = new Map<string, string>()

  async availability(): Promise<'available'> {
    return 'available'
  }

  async status(reference: CredentialRef): Promise<CredentialStatus> {
    return this.values.has(credentialAccount(reference)) ? 'configured' : 'missing'
  }

  async read(reference: CredentialRef): Promise<string | null> {
    return this.values.get(credentialAccount(reference)) ?? null
  }

  async write(reference: CredentialRef, value: string): Promise<void> {
    checkCredentialValue(value)
    this.values.set(credentialAccount(reference), value)
  }

  async remove(reference: CredentialRef): Promise<void> {
    this.values.delete(credentialAccount(reference))
  }
}
