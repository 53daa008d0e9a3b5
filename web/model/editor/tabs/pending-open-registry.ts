import type { EditorStore } from '../store/editor-store'
import type { SourceIdentity } from '../store/document-source'
import { isSameSource } from './source-identity'

/** An open in flight: the file it reads, the store it fills, and its end. */
export interface PendingOpenEntry {
  completion: Promise<void>
  identity: SourceIdentity
  store: EditorStore
}

/**
 * The opens in flight. Decisions run one at a time in call order, so two opens of the same file
 * can never both decide to load it.
 */
export class PendingOpenRegistry {
  private readonly entries: PendingOpenEntry[] = []
  private chain: Promise<unknown> = Promise.resolve()

  decide<T>(step: () => Promise<T> | T): Promise<T> {
    const result = this.chain.then(step)
    this.chain = result.catch(() => undefined)
    return result
  }

  async findPending(identity: SourceIdentity): Promise<PendingOpenEntry | undefined> {
    if (identity.handle === null && identity.path === null) return undefined
    for (const entry of [...this.entries]) if (await isSameSource(entry.identity, identity)) return entry
    return undefined
  }

  add(entry: PendingOpenEntry): void {
    this.entries.push(entry)
  }

  remove(entry: PendingOpenEntry): void {
    const index = this.entries.indexOf(entry)
    if (index >= 0) this.entries.splice(index, 1)
  }
}
