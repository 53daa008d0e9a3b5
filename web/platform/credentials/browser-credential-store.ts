// The browser's remembered back end: values sealed with AES-GCM under a non-extractable key that
// never leaves the browser database. The account text is the additional data, so a record moved
// under another account no longer opens.
import { openDB, type IDBPDatabase } from 'idb'
import { CREDENTIALS_DATABASE } from '../storage/local-storage'
import {
  checkCredentialValue,
  credentialAccount,
  CredentialStoreError,
  type CredentialBackend,
  type CredentialRef,
  type CredentialStatus,
  type CredentialStoreAvailability,
} from './credential-ref'

interface SealedValue {
  iv: Uint8Array<ArrayBuffer>
  ciphertext: ArrayBuffer
}

const MASTER_KEY = 'master-key'

export class BrowserCredentialStore implements CredentialBackend {
  readonly backend = 'browser' as const
  private database: Promise<IDBPDatabase> | null = null
  private masterKey: Promise<CryptoKey> | null = null

  async availability(): Promise<CredentialStoreAvailability> {
    try {
      await this.open()
      return 'available'
    } catch {
      return 'unavailable'
    }
  }

  async status(reference: CredentialRef): Promise<CredentialStatus> {
    return (await this.read(reference)) === null ? 'missing' : 'configured'
  }

  read(reference: CredentialRef): Promise<string | null> {
    const account = credentialAccount(reference)
    return guarded(async () => {
      const record = (await (await this.open()).get('credentials', account)) as SealedValue | undefined
      if (!record) return null
      const plain = await crypto.subtle.decrypt(
        { name: 'AES-GCM', iv: record.iv, additionalData: new TextEncoder().encode(account) },
        await this.key(),
        record.ciphertext,
      )
      return new TextDecoder().decode(plain)
    })
  }

  write(reference: CredentialRef, value: string): Promise<void> {
    checkCredentialValue(value)
    const account = credentialAccount(reference)
    return guarded(async () => {
      const iv = crypto.getRandomValues(new Uint8Array(12))
      const ciphertext = await crypto.subtle.encrypt(
        { name: 'AES-GCM', iv, additionalData: new TextEncoder().encode(account) },
        await this.key(),
        new TextEncoder().encode(value),
      )
      await (await this.open()).put('credentials', { iv, ciphertext } satisfies SealedValue, account)
    })
  }

  remove(reference: CredentialRef): Promise<void> {
    const account = credentialAccount(reference)
    return guarded(async () => (await this.open()).delete('credentials', account))
  }

  private open(): Promise<IDBPDatabase> {
    this.database ??= openDB(CREDENTIALS_DATABASE, 1, {
      upgrade(db) {
        if (!db.objectStoreNames.contains('credentials')) db.createObjectStore('credentials')
        if (!db.objectStoreNames.contains('metadata')) db.createObjectStore('metadata')
      },
    }).catch((error: unknown) => {
      this.database = null
      throw error
    })
    return this.database
  }

  // Shared by parallel first callers, so that they all seal with one key.
  private key(): Promise<CryptoKey> {
    this.masterKey ??= (async () => {
      const db = await this.open()
      const stored = (await db.get('metadata', MASTER_KEY)) as CryptoKey | undefined
      if (stored) return stored
      const key = await crypto.subtle.generateKey({ name: 'AES-GCM', length: 256 }, false, ['encrypt', 'decrypt'])
      const transaction = db.transaction('metadata', 'readwrite')
      const raced = (await transaction.store.get(MASTER_KEY)) as CryptoKey | undefined
      if (!raced) await transaction.store.put(key, MASTER_KEY)
      await transaction.done
      return raced ?? key
    })().catch((error: unknown) => {
      this.masterKey = null
      throw error
    })
    return this.masterKey
  }
}

async function guarded<T>(operation: () => Promise<T>): Promise<T> {
  try {
    return await operation()
  } catch (error) {
    if (error instanceof CredentialStoreError) throw error
    throw new CredentialStoreError('failed', 'Browser credential operation failed')
  }
}
