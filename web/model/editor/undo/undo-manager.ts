/** One step of the history: a closure over the values it captured, able to re-apply and revert itself. */
export interface UndoEntry {
  label: string
  forward: () => void
  inverse: () => void
  /** Consecutive top-level entries with the same non-empty key merge into one. */
  coalesceKey?: string
}

/**
 * Who made a change. A batch belongs to the origin that opened it, and only changes of that origin join
 * it: the assistant, the automation bridge and collaborators never slip into a batch the user holds open.
 */
export type ChangeOrigin = 'user' | 'assistant' | 'automation' | 'collaborator'

export interface UndoBatch {
  label: string
  entries: UndoEntry[]
  coalesceKey?: string
  owner: ChangeOrigin
}

export interface UndoManagerOptions {
  /** The most entries the undo stack keeps; 0, a negative or a non-finite value keeps every entry. */
  limit?: number
  /** Where a failure that cannot reach a caller is reported (a rollback that fails after its action failed). */
  reportError?: (message: string, error: unknown) => void
}

export const DEFAULT_UNDO_LIMIT = 200

function hasKey(key: string | undefined): key is string {
  return typeof key === 'string' && key !== ''
}

/** The linear undo and redo history of one document. */
export class UndoManager {
  readonly undoStack: UndoEntry[] = []
  readonly redoStack: UndoEntry[] = []
  readonly batches: UndoBatch[] = []
  limit: number
  private readonly reportError: (message: string, error: unknown) => void
  private readonly flushers = new Set<() => void>()
  private flushing = false
  private readonly holders = new Map<() => void, ChangeOrigin>()
  private flushingHeld = false
  private origin: ChangeOrigin = 'user'

  constructor(options: UndoManagerOptions = {}) {
    this.limit = options.limit ?? DEFAULT_UNDO_LIMIT
    this.reportError = options.reportError ?? ((message, error) => console.error(`[Undo] ${message}`, error))
  }

  /**
   * Registers an edit kept open outside the history (a nudge burst) that must become its own entry before
   * anything else is recorded, a batch opens, or the history moves. Returns the unregister function.
   */
  addPendingEdit(flush: () => void): () => void {
    this.flushers.add(flush)
    return () => this.flushers.delete(flush)
  }

  /** Closes every pending edit; the entries they push do not trigger another round. */
  flushPendingEdits(): void {
    if (this.flushing) return
    this.flushing = true
    try {
      for (const flush of [...this.flushers]) flush()
    } finally {
      this.flushing = false
    }
  }

  /**
   * Registers a batch a control holds open across several events (a typed entry, a drag, coalesced list
   * edits). It is flushed before undo, redo and clear, and before a change or batch of another origin,
   * so the history never moves under it and no one else's change is filed in it. Returns the unregister function.
   */
  holdBatch(owner: ChangeOrigin, flush: () => void): () => void {
    this.holders.set(flush, owner)
    return () => this.holders.delete(flush)
  }

  /** Flushes the held batches of every origin but `origin`; null flushes them all. */
  private flushHeldBatches(origin: ChangeOrigin | null): void {
    if (this.flushingHeld) return
    this.flushingHeld = true
    try {
      for (const [flush, owner] of [...this.holders]) if (owner !== origin) flush()
    } finally {
      this.flushingHeld = false
    }
  }

  /**
   * Runs a synchronous action whose records count as the origin's: editor operations that the
   * assistant, the automation bridge or a collaborator drive record outside the user's open batch.
   */
  runAs<T>(origin: ChangeOrigin, action: () => T): T {
    const previous = this.origin
    this.origin = origin
    try {
      return action()
    } finally {
      this.origin = previous
    }
  }

  execute(entry: UndoEntry, origin: ChangeOrigin = this.origin): void {
    this.flushHeldBatches(origin)
    this.flushPendingEdits()
    entry.forward()
    this.record(entry, origin)
  }

  apply(entry: UndoEntry, origin: ChangeOrigin = this.origin): void {
    this.execute(entry, origin)
  }

  /** Records an entry whose change the caller has already made. */
  push(entry: UndoEntry, origin: ChangeOrigin = this.origin): void {
    this.record(entry, origin)
  }

  /** Appends to the innermost open batch of the same origin; with none, records a top-level entry. */
  record(entry: UndoEntry, origin: ChangeOrigin = this.origin): void {
    this.flushHeldBatches(origin)
    this.flushPendingEdits()
    const batch = this.innermostBatchOf(origin)
    if (batch) batch.entries.push(entry)
    else this.pushUndoEntry(entry)
  }

  pushUndoEntry(entry: UndoEntry): void {
    this.flushPendingEdits()
    const top = this.undoStack[this.undoStack.length - 1]
    if (top && hasKey(entry.coalesceKey) && entry.coalesceKey === top.coalesceKey) {
      this.undoStack[this.undoStack.length - 1] = {
        label: entry.label,
        forward: entry.forward,
        inverse: top.inverse,
        coalesceKey: entry.coalesceKey,
      }
    } else {
      this.undoStack.push(entry)
    }
    this.redoStack.length = 0
    this.trimUndoStack()
  }

  /** Reverts the newest entry; open batches stay open. An entry whose `inverse` throws leaves the history. */
  undo(): string | null {
    this.flushHeldBatches(null)
    this.flushPendingEdits()
    const entry = this.undoStack.pop()
    if (!entry) return null
    entry.inverse()
    this.redoStack.push(entry)
    return entry.label
  }

  redo(): string | null {
    this.flushHeldBatches(null)
    this.flushPendingEdits()
    const entry = this.redoStack.pop()
    if (!entry) return null
    entry.forward()
    this.undoStack.push(entry)
    return entry.label
  }

  beginBatch(label: string, coalesceKey?: string, owner: ChangeOrigin = this.origin): void {
    this.flushHeldBatches(owner)
    this.flushPendingEdits()
    const batch: UndoBatch = { label, entries: [], owner }
    if (coalesceKey !== undefined) batch.coalesceKey = coalesceKey
    this.batches.push(batch)
  }

  /** Closes the owner's innermost batch and records it as one entry; an empty batch records nothing. */
  commitBatch(owner: ChangeOrigin = this.origin): void {
    const batch = this.takeBatch(owner)
    if (!batch || batch.entries.length === 0) return
    this.record(this.createBatchEntry(batch), owner)
  }

  /** Closes the owner's innermost batch and reverts what it recorded, newest first. */
  rollbackBatch(owner: ChangeOrigin = this.origin): void {
    const batch = this.takeBatch(owner)
    if (!batch) return
    revertAll(batch.entries)
  }

  /** Runs a synchronous action in a batch; when it throws, the batch is rolled back and the error rethrown. */
  runBatch<T>(label: string, action: () => T, coalesceKey?: string, owner: ChangeOrigin = this.origin): T {
    this.beginBatch(label, coalesceKey, owner)
    let result: T
    try {
      result = action()
    } catch (error) {
      try {
        this.rollbackBatch(owner)
      } catch (rollbackError) {
        this.reportError('Rolling back a failed batch failed:', rollbackError)
      }
      throw error
    }
    this.commitBatch(owner)
    return result
  }

  clear(): void {
    this.flushHeldBatches(null)
    this.flushPendingEdits()
    this.undoStack.length = 0
    this.redoStack.length = 0
    this.batches.length = 0
  }

  get isBatching(): boolean {
    return this.batches.length > 0
  }

  get canUndo(): boolean {
    return this.undoStack.length > 0
  }

  get canRedo(): boolean {
    return this.redoStack.length > 0
  }

  get undoLabel(): string | null {
    return this.undoStack[this.undoStack.length - 1]?.label ?? null
  }

  get redoLabel(): string | null {
    return this.redoStack[this.redoStack.length - 1]?.label ?? null
  }

  get currentBatch(): UndoBatch | null {
    return this.batches[this.batches.length - 1] ?? null
  }

  createBatchEntry(batch: UndoBatch): UndoEntry {
    const entries = [...batch.entries]
    const entry: UndoEntry = {
      label: batch.label,
      forward: () => entries.forEach((item) => item.forward()),
      inverse: () => revertAll(entries),
    }
    if (batch.coalesceKey !== undefined) entry.coalesceKey = batch.coalesceKey
    return entry
  }

  trimUndoStack(): void {
    const limit = this.limit
    if (!Number.isFinite(limit) || limit <= 0) return
    const excess = this.undoStack.length - limit
    if (excess > 0) this.undoStack.splice(0, excess)
  }

  private innermostBatchOf(owner: ChangeOrigin): UndoBatch | undefined {
    return this.batches.findLast((batch) => batch.owner === owner)
  }

  private takeBatch(owner: ChangeOrigin): UndoBatch | undefined {
    const index = this.batches.findLastIndex((batch) => batch.owner === owner)
    return index < 0 ? undefined : this.batches.splice(index, 1)[0]
  }
}

/**
 * Runs every inverse, newest first. One that throws does not stop the others, so the rest of the
 * step is still taken back; the first error is rethrown afterwards.
 */
function revertAll(entries: readonly UndoEntry[]): void {
  let failure: { error: unknown } | null = null
  for (let k = entries.length - 1; k >= 0; k--) {
    try {
      entries[k]?.inverse()
    } catch (error) {
      failure ??= { error }
    }
  }
  if (failure) throw failure.error
}
