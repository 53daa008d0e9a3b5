import type { DiagnosticsSink, PreparationFinishedEvent, StorageOperationFailedEvent } from './diagnostics-sink'

export type RecordedDiagnostic =
  | { name: 'editor.preparation.finished'; attributes: PreparationFinishedEvent }
  | { name: 'storage.operation.failed'; attributes: StorageOperationFailedEvent }

/** A diagnostics log for tests that keeps every record it is given, in order. */
export class FakeDiagnosticsSink implements DiagnosticsSink {
  readonly events: RecordedDiagnostic[] = []

  recordPreparationFinished(event: PreparationFinishedEvent): void {
    this.events.push({ name: 'editor.preparation.finished', attributes: { ...event } })
  }

  recordStorageOperationFailed(event: StorageOperationFailedEvent): void {
    this.events.push({ name: 'storage.operation.failed', attributes: { ...event } })
  }
}
