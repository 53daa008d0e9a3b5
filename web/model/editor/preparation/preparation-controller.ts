import type { PreparationCancellationReason, PreparationKind, PreparationPhase } from '../../../platform/diagnostics/diagnostics-sink'
import type { IsolatedEmitter } from '../event-emitter'
import { operationTimeoutError } from '../pages/with-timeout'
import type { PreparationEvents, PreparationFailure, PreparationState, ProgressUnit } from '../preparation-events'

export const PRESENTATION_TIMEOUT_MS = 10_000

export interface PreparationRequest {
  kind: PreparationKind
  phase?: PreparationPhase
  subject?: string | null
}

export interface PreparationUpdate {
  phase: PreparationPhase
  detail?: string | null
  completed?: number | null
  total?: number | null
  unit?: ProgressUnit
}

/** One running preparation as its operation drives it; every call is ignored once it is no longer current. */
export interface PreparationHandle {
  readonly id: number
  readonly signal: AbortSignal
  update(changes: PreparationUpdate): void
  complete(): void
  fail(error: PreparationFailure): void
  cancel(reason?: PreparationCancellationReason): void
}

/** The part of a store's state the controller writes. */
export interface PreparationHolder {
  preparation: PreparationState | null
}

interface Running {
  handle: PreparationHandle
  controller: AbortController
  kind: PreparationKind
  /** Settles when the preparation ends, however it ends. */
  ended: Promise<void>
}

/** Preparations that bring a whole document in: a page switch waits for them rather than cancelling them. */
const DOCUMENT_KINDS: ReadonlySet<PreparationKind> = new Set(['document-open', 'document-reload', 'recovery-restore', 'storage-open', 'dom-import'])

interface Waiter {
  sceneVersion: number
  resolve(): void
}

/**
 * Tracks a store's long document operations, one at a time: a newer `begin` cancels the running one
 * as superseded. Publishes the running record in the state, reports every preparation's life as
 * events, and lets an operation wait until the canvas has presented a scene version.
 */
export class PreparationController {
  private nextId = 1
  private running: Running | null = null
  private presentedVersion = -1
  private readonly waiters = new Map<number, Waiter>()
  private readonly presentationTimeoutMs: number

  constructor(
    private readonly state: PreparationHolder,
    private readonly events?: IsolatedEmitter<PreparationEvents>,
    options: { presentationTimeoutMs?: number } = {},
  ) {
    this.presentationTimeoutMs = options.presentationTimeoutMs ?? PRESENTATION_TIMEOUT_MS
  }

  begin(request: PreparationRequest): PreparationHandle {
    this.running?.handle.cancel('superseded')
    const controller = new AbortController()
    const id = this.nextId++
    const record: PreparationState = {
      id,
      kind: request.kind,
      phase: request.phase ?? 'reading',
      subject: request.subject ?? null,
      detail: null,
      progress: null,
      startedAt: performance.now(),
    }
    const isCurrent = () => this.state.preparation?.id === id
    let ended!: () => void
    const end = () => {
      ended()
      this.releaseWaiter(id)
      this.state.preparation = null
      if (this.running?.handle.id === id) this.running = null
    }
    const handle: PreparationHandle = {
      id,
      signal: controller.signal,
      update: (changes) => {
        const previous = this.state.preparation
        if (!previous || !isCurrent() || controller.signal.aborted) return
        const counted = changes.completed != null && changes.total != null && changes.total > 0
        const next: PreparationState = {
          ...previous,
          phase: changes.phase,
          detail: changes.detail ?? null,
          progress: counted ? { completed: changes.completed as number, total: changes.total as number, unit: changes.unit ?? 'fonts' } : null,
        }
        this.state.preparation = next
        this.events?.emit('preparation:updated', next, previous)
      },
      complete: () => {
        if (!isCurrent()) return
        end()
        this.events?.emit('preparation:finished', { id, kind: request.kind, status: 'completed' })
      },
      fail: (error) => {
        if (!isCurrent()) return
        end()
        this.events?.emit('preparation:failed', { id, kind: request.kind, code: error.code, message: error.message, retryable: error.retryable })
      },
      cancel: (reason = 'user') => {
        if (!isCurrent()) return
        controller.abort()
        end()
        this.events?.emit('preparation:finished', { id, kind: request.kind, status: 'cancelled', reason })
      },
    }
    this.running = { handle, controller, kind: request.kind, ended: new Promise<void>((resolve) => (ended = resolve)) }
    this.state.preparation = record
    this.events?.emit('preparation:started', record)
    return handle
  }

  /**
   * While a preparation that brings a document in runs, what resolves once none does (a page chosen
   * while a document opens is shown after it opens instead of cancelling the open); else null.
   */
  documentComingIn(): Promise<void> | null {
    const bringsDocument = () => this.running !== null && DOCUMENT_KINDS.has(this.running.kind)
    if (!bringsDocument()) return null
    return (async () => {
      while (bringsDocument()) await this.running!.ended
    })()
  }

  acknowledgePresentation(sceneVersion: number): void {
    if (sceneVersion > this.presentedVersion) this.presentedVersion = sceneVersion
    for (const [id, waiter] of this.waiters) {
      if (waiter.sceneVersion <= this.presentedVersion) this.releaseWaiter(id)
    }
  }

  /** Resolves once the canvas has presented the version; fails with the timeout error when it never does. */
  waitForPresentation(preparationId: number, sceneVersion: number): Promise<void> {
    if (this.state.preparation?.id !== preparationId || this.presentedVersion >= sceneVersion) return Promise.resolve()
    this.releaseWaiter(preparationId)
    return new Promise<void>((resolve, reject) => {
      const timer = setTimeout(() => {
        if (this.waiters.get(preparationId) === waiter) this.waiters.delete(preparationId)
        reject(operationTimeoutError())
      }, this.presentationTimeoutMs)
      const waiter: Waiter = {
        sceneVersion,
        resolve: () => {
          clearTimeout(timer)
          resolve()
        },
      }
      this.waiters.set(preparationId, waiter)
    })
  }

  /** The store is closing: the running preparation ends as cancelled and every wait is released. */
  dispose(): void {
    const running = this.running
    running?.handle.cancel('tab-closed')
    running?.controller.abort()
    for (const id of [...this.waiters.keys()]) this.releaseWaiter(id)
    this.running = null
    this.state.preparation = null
  }

  private releaseWaiter(id: number): void {
    const waiter = this.waiters.get(id)
    this.waiters.delete(id)
    waiter?.resolve()
  }
}
