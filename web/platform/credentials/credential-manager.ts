// The one way the application reaches secrets. The desktop always uses the system credential
// store; a browser keeps them in the encrypted database (remembered) or in memory (session).
import { IS_DESKTOP } from '../host/host'
import { CREDENTIAL_PERSISTENCE_KEY, readStorageItem, writeStorageItem } from '../storage/local-storage'
import { BrowserCredentialStore } from './browser-credential-store'
import { CredentialStoreError, type CredentialBackend, type CredentialRef } from './credential-ref'
import { MemoryCredentialStore } from './memory-credential-store'
import { NativeCredentialStore } from './native-credential-store'

export interface SwitchOptions {
  clearPrevious?: boolean
}

const settleAll = (work: Promise<unknown>[]) => Promise.allSettled(work)

export class CredentialManager {
  constructor(private active: CredentialBackend) {}

  get backend(): CredentialBackend['backend'] {
    return this.active.backend
  }

  availability() {
    return this.active.availability()
  }

  status(reference: CredentialRef) {
    return this.active.status(reference)
  }

  read(reference: CredentialRef) {
    return this.active.read(reference)
  }

  write(reference: CredentialRef, value: string) {
    return this.active.write(reference, value)
  }

  remove(reference: CredentialRef) {
    return this.active.remove(reference)
  }

  /** Copies the references to `next` with read-back checks; on failure nothing is left behind in `next`. */
  async switchTo(next: CredentialBackend, references: readonly CredentialRef[], options: SwitchOptions = {}): Promise<void> {
    const previous = this.active
    if (next.backend === previous.backend) return
    const values = await Promise.all(references.map((reference) => previous.read(reference)))
    const removeFromNext = () => settleAll(references.map((reference) => next.remove(reference)))
    try {
      for (const [k, reference] of references.entries()) {
        const value = values[k]
        if (value === null || value === undefined) continue
        await next.write(reference, value)
        if ((await next.read(reference)) !== value) throw new CredentialStoreError('failed', 'Credential copy verification failed')
      }
    } catch (error) {
      await removeFromNext()
      throw error
    }
    if (options.clearPrevious) {
      try {
        await Promise.all(references.map((reference) => previous.remove(reference)))
      } catch (error) {
        const restores = await settleAll(
          references.flatMap((reference, k) => (values[k] == null ? [] : [previous.write(reference, values[k] as string)])),
        )
        if (restores.every((outcome) => outcome.status === 'fulfilled')) await removeFromNext()
        // A failed restore leaves `next` as the only complete copy, so it becomes the active one.
        else this.active = next
        throw error
      }
    }
    this.active = next
  }
}

/** Absent or anything but "session" means remembered. */
export function browserCredentialsRemembered(): boolean {
  return readStorageItem(CREDENTIAL_PERSISTENCE_KEY) !== 'session'
}

function startingBackend(): CredentialBackend {
  if (IS_DESKTOP) return new NativeCredentialStore()
  return browserCredentialsRemembered() ? new BrowserCredentialStore() : new MemoryCredentialStore()
}

const manager = new CredentialManager(startingBackend())

/** What the rest of the application uses: status and changes through `manager`, values through `resolver`. */
export const credentialAccess = {
  manager: {
    get backend() {
      return manager.backend
    },
    availability: () => manager.availability(),
    status: (reference: CredentialRef) => manager.status(reference),
    set: (reference: CredentialRef, value: string) => manager.write(reference, value),
    clear: (reference: CredentialRef) => manager.remove(reference),
  },
  resolver: {
    resolve: (reference: CredentialRef) => manager.read(reference),
  },
}

export type CredentialAccess = typeof credentialAccess

/** Browser only: moves the given secrets between the database and memory; the setting changes only on success. */
export async function setBrowserCredentialsRemembered(
  remember: boolean,
  references: readonly CredentialRef[],
  target: CredentialManager = manager,
): Promise<void> {
  if (target.backend === 'native') return
  await target.switchTo(remember ? new BrowserCredentialStore() : new MemoryCredentialStore(), references, { clearPrevious: !remember })
  writeStorageItem(CREDENTIAL_PERSISTENCE_KEY, remember ? 'remembered' : 'session')
}
