import type {
  DiagnosticsSink,
  PreparationCancellationReason,
  PreparationFailureCode,
  PreparationKind,
  PreparationOutcome,
  PreparationPhase,
} from '../../../platform/diagnostics/diagnostics-sink'
import type { IsolatedEmitter } from '../event-emitter'
import type { PreparationEvents } from '../preparation-events'

/** Records one `editor.preparation.finished` event per preparation of the emitter; returns the detach function. */
export function recordPreparationDiagnostics(
  events: IsolatedEmitter<PreparationEvents>,
  sink: Pick<DiagnosticsSink, 'recordPreparationFinished'>,
  now: () => number = () => performance.now(),
): () => void {
  const running = new Map<number, { kind: PreparationKind; phase: PreparationPhase; startedAt: number }>()
  const finish = (id: number, outcome: PreparationOutcome, reason: PreparationCancellationReason | null, code: PreparationFailureCode | null) => {
    const known = running.get(id)
    if (!known) return
    running.delete(id)
    sink.recordPreparationFinished({
      kind: known.kind,
      outcome,
      cancellationReason: reason,
      failureCode: code,
      terminalPhase: known.phase,
      durationMs: now() - known.startedAt,
    })
  }
  const offs = [
    events.on('preparation:started', (state) => void running.set(state.id, { kind: state.kind, phase: state.phase, startedAt: state.startedAt })),
    events.on('preparation:updated', (state) => {
      const known = running.get(state.id)
      if (known) known.phase = state.phase
    }),
    events.on('preparation:finished', (result) =>
      finish(result.id, result.status, result.status === 'cancelled' ? result.reason : null, null),
    ),
    events.on('preparation:failed', (failure) => finish(failure.id, 'failed', null, failure.code)),
  ]
  return () => offs.forEach((off) => off())
}
