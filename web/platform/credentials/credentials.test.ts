// @vitest-environment happy-dom
import 'fake-indexeddb/auto'
import { afterEach, describe, expect, it } from 'vitest'
import { openDB } from 'idb'
import { installFakeHost } from '../host/fake-host'
import { BrowserCredentialStore } from './browser-credential-store'
import { CredentialManager } from './credential-manager'
import { makeCredentialRef, type CredentialBackend, type CredentialRef } from './credential-ref'
import { MemoryCredentialStore } from './memory-credential-store'
import { NativeCredentialStore } from './native-credential-store'

const KEY = makeCredentialRef('s3-compatible', 'secret-access-key')
const OTHER = makeCredentialRef('s3-compatible', 'access-key-id')

describe('references and values', () => {
  it.each([
    [{ integrationId: 'A', profileId: 'default', field: 'x' }, 'v', 'invalid-reference'],
    [{ integrationId: 'a'.repeat(65), profileId: 'default', field: 'x' }, 'v', 'invalid-reference'],
    [{ integrationId: 'A', profileId: 'default', field: 'x' }, '', 'invalid-value'],
    [KEY, 'é'.repeat(8193), 'invalid-value'],
  ] as [CredentialRef, string, string][])('refuses %o with %s before touching storage', async (reference, value, code) => {
    await expect(new MemoryCredentialStore().write(reference, value)).rejects.toMatchObject({ name: 'CredentialStoreError', code })
  })

  it('accepts exactly 16384 bytes', async () => {
    const store = new MemoryCredentialStore()
    await store.write(KEY, '𝄞'.repeat(4096))
    expect(await store.status(KEY)).toBe('configured')
  })
})

describe('browser database back end', () => {
  it('seals each write with a fresh IV and refuses a record moved to another account', async () => {
    const store = new BrowserCredentialStore()
    await store.write(KEY, 'secret')
    const db = await openDB('brivel-design-credentials', 1)
    const first = await db.get('credentials', 'v1:s3-compatible:default:secret-access-key')
    await store.write(KEY, 'secret')
    const second = await db.get('credentials', 'v1:s3-compatible:default:secret-access-key')
    expect(first.iv).not.toEqual(second.iv)
    expect(new TextDecoder().decode(second.ciphertext)).not.toContain('secret')
    expect(await store.read(KEY)).toBe('secret')

    await db.put('credentials', second, 'v1:s3-compatible:default:access-key-id')
    db.close()
    await expect(store.read(OTHER)).rejects.toMatchObject({ code: 'failed', message: 'Browser credential operation failed' })
  })
})

describe('switching back ends', () => {
  it('copies to memory, verifies, clears the database; and back again', async () => {
    const [kept, absent] = [makeCredentialRef('s3-compatible', 'a', 'switch'), makeCredentialRef('s3-compatible', 'b', 'switch')]
    const database = new BrowserCredentialStore()
    await database.write(kept, 'k1')
    const manager = new CredentialManager(database)
    await manager.switchTo(new MemoryCredentialStore(), [kept, absent], { clearPrevious: true })
    expect(manager.backend).toBe('memory')
    expect(await manager.read(kept)).toBe('k1')
    expect(await database.read(kept)).toBeNull()

    await manager.switchTo(database, [kept, absent])
    expect(manager.backend).toBe('browser')
    expect(await database.read(kept)).toBe('k1')
    expect(await database.read(absent)).toBeNull()
  })

  it('rolls back a copy that does not read back and keeps the old back end', async () => {
    const source = new MemoryCredentialStore()
    await source.write(KEY, 'k1')
    await source.write(OTHER, 'k2')
    const lossy = new MemoryCredentialStore()
    const liar: CredentialBackend = Object.assign(Object.create(lossy) as MemoryCredentialStore, {
      backend: 'browser' as const,
      read: async (reference: CredentialRef) => (reference === OTHER ? 'other' : lossy.read(reference)),
    })
    const manager = new CredentialManager(source)
    await expect(manager.switchTo(liar, [KEY, OTHER])).rejects.toThrow('Credential copy verification failed')
    expect(manager.backend).toBe('memory')
    expect(await lossy.read(KEY)).toBeNull()
  })
})

describe('system credential store', () => {
  let host: ReturnType<typeof installFakeHost> | null = null
  afterEach(() => host?.uninstall())

  it('sends the reference to the native commands and keeps their error codes', async () => {
    host = installFakeHost()
    host.handle('credential_read', () => 'from-keyring')
    host.handle('credential_write', () => {
      throw { code: 'locked', message: 'The system credential store is locked' }
    })
    host.handle('credential_remove', () => {
      throw 'argument error'
    })
    const store = new NativeCredentialStore()
    expect(await store.read(KEY)).toBe('from-keyring')
    expect(host.calls[0]).toEqual({ command: 'credential_read', args: { reference: KEY } })
    await expect(store.write(KEY, 'v')).rejects.toMatchObject({ code: 'locked', message: 'The system credential store is locked' })
    await expect(store.remove(KEY)).rejects.toMatchObject({ code: 'failed', message: 'System credential operation failed' })
  })
})
