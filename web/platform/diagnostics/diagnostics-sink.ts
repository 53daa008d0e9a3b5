export type PreparationKind =
  | 'document-open'
  | 'document-reload'
  | 'recovery-restore'
  | 'storage-open'
  | 'page-switch'
  | 'font-retry'
  | 'dom-import'
export type PreparationOutcome = 'completed' | 'cancelled' | 'failed'
export type PreparationCancellationReason = 'superseded' | 'tab-closed' | 'user'
export type PreparationFailureCode = 'read-failed' | 'decode-failed' | 'font-failed' | 'layout-failed' | 'render-failed'
export type PreparationPhase =
  | 'reading'
  | 'decoding'
  | 'materializing'
  | 'populating-page'
  | 'resolving-fonts'
  | 'resolving-fallbacks'
  | 'layout'
  | 'preparing-render'

export interface PreparationFinishedEvent {
  kind: PreparationKind
  outcome: PreparationOutcome
  cancellationReason: PreparationCancellationReason | null
  failureCode: PreparationFailureCode | null
  terminalPhase: PreparationPhase
  durationMs: number
}

export interface StorageOperationFailedEvent {
  operation: 'upload' | 'download' | 'delete' | 'list'
  errorName: string
  errorCode: string | null
  retryable: boolean | null
}

/**
 * The local diagnostics log as the editor reports into it. Each recorder checks its record and
 * drops one that does not match, without a message; nothing is ever thrown back to the caller.
 */
export interface DiagnosticsSink {
  /** Records `editor.preparation.finished`; the duration is stored as its bucket only. */
  recordPreparationFinished(event: PreparationFinishedEvent): void
  /** Records `storage.operation.failed`. */
  recordStorageOperationFailed(event: StorageOperationFailedEvent): void
}
