// One recorder per event kind. Each checks its attributes against the kind's schema and drops an
// event that does not match; attributes the schema does not name are left out.
import type { DiagnosticsSink, PreparationFinishedEvent, StorageOperationFailedEvent } from './diagnostics-sink'
import { checkAttributes, durationBucket, EVENT_KINDS, type DiagnosticErrorDescription } from './diagnostics-events'
import { diagnostics, type DiagnosticsLog } from './diagnostics-log'
import { usageEnabled } from './diagnostics-settings'

export interface ModelStepEvent {
  provider: string
  model: string
  inputTokens: number | null
  outputTokens: number | null
  cacheReadTokens: number | null
  cacheWriteTokens: number | null
}

export interface OperationFailure<Operation extends string> extends DiagnosticErrorDescription {
  operation: Operation
}

export interface DocumentOperationFailedEvent extends OperationFailure<'open' | 'save' | 'import' | 'export'> {
  format: 'fig' | 'pen' | 'svg' | 'dom-css' | 'unknown'
}

const AI_EVENTS = new Set(['model.step.completed', 'chat.completed', 'chat.failed'])

/** Records an event of a known kind through the log; false when it was dropped. */
export function recordKnownEvent(name: string, attributes: object, log: DiagnosticsLog = diagnostics): boolean {
  const checked = checkAttributes(name, attributes)
  const kind = EVENT_KINDS[name]
  if (!checked || !kind) {
    if (AI_EVENTS.has(name)) console.warn(`[Diagnostics] Invalid AI event: ${name}`)
    return false
  }
  log.record({ category: kind.category, level: kind.level(checked), name, attributes: checked })
  return true
}

export function recordModelStep(event: ModelStepEvent): void {
  if (usageEnabled.value) recordKnownEvent('model.step.completed', event)
}

export function recordChatCompleted(event: { finishReason: string | null }): void {
  recordKnownEvent('chat.completed', event)
}

export function recordChatFailed(event: { errorName: string }): void {
  recordKnownEvent('chat.failed', event)
}

export function recordDocumentOperationFailed(event: DocumentOperationFailedEvent): void {
  recordKnownEvent('document.operation.failed', event)
}

export function recordPreparationFinished(event: PreparationFinishedEvent): void {
  const { durationMs, ...rest } = event
  if (typeof durationMs !== 'number' || Number.isNaN(durationMs)) return
  recordKnownEvent('editor.preparation.finished', { ...rest, durationBucket: durationBucket(durationMs) })
}

export function recordStorageOperationFailed(event: StorageOperationFailedEvent): void {
  recordKnownEvent('storage.operation.failed', event)
}

export function recordMCPConnectionFailed(event: OperationFailure<'connect' | 'request' | 'disconnect'>): void {
  recordKnownEvent('mcp.connection.failed', event)
}

export function recordACPTransportFailed(event: OperationFailure<'start' | 'message' | 'stop'>): void {
  recordKnownEvent('acp.transport.failed', event)
}

/** The page's log as the editor and storage report into it. */
export const diagnosticsSink: DiagnosticsSink = {
  recordPreparationFinished,
  recordStorageOperationFailed,
}
