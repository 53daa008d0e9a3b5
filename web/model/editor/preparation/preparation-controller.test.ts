import { afterEach, describe, expect, it, vi } from 'vitest'
import { FakeDiagnosticsSink } from '../../../platform/diagnostics/fake-diagnostics-sink'
import { createPreparationEmitter, type PreparationState } from '../preparation-events'
import { PreparationController } from './preparation-controller'
import { recordPreparationDiagnostics } from './preparation-diagnostics'

function tracked() {
  const state = { preparation: null as PreparationState | null }
  const events = createPreparationEmitter(vi.fn())
  const log: string[] = []
  events.on('preparation:started', (s) => log.push(`started ${s.id}`))
  events.on('preparation:updated', (s, previous) => log.push(`updated ${s.id} ${previous.phase}->${s.phase}`))
  events.on('preparation:finished', (r) => log.push(`finished ${r.id} ${r.status}${r.status === 'cancelled' ? ` ${r.reason}` : ''}`))
  events.on('preparation:failed', (f) => log.push(`failed ${f.id} ${f.code}`))
  const controller = new PreparationController(state, events)
  return { state, events, log, controller }
}

afterEach(() => vi.useRealTimers())

describe('PreparationController', () => {
  it('a second begin finishes the first as superseded before the second starts; the first handle is dead', () => {
    const { controller, log, state } = tracked()
    const first = controller.begin({ kind: 'document-open', subject: 'a.fig' })
    const second = controller.begin({ kind: 'page-switch', phase: 'populating-page' })
    expect(log).toEqual(['started 1', 'finished 1 cancelled superseded', 'started 2'])
    expect(first.signal.aborted).toBe(true)
    first.update({ phase: 'decoding' })
    first.complete()
    first.fail({ code: 'decode-failed', message: 'x', retryable: true })
    expect(log).toHaveLength(3)
    expect(state.preparation).toMatchObject({ id: 2, kind: 'page-switch', phase: 'populating-page', subject: null, detail: null, progress: null })
    expect(second.signal.aborted).toBe(false)
  })

  it.each([
    { update: { phase: 'resolving-fonts' as const, completed: 3, total: 0 }, progress: null },
    { update: { phase: 'resolving-fonts' as const, completed: 2, total: 5 }, progress: { completed: 2, total: 5, unit: 'fonts' } },
    { update: { phase: 'reading' as const, completed: 10, total: 40, unit: 'bytes' as const }, progress: { completed: 10, total: 40, unit: 'bytes' } },
  ])('update $update.completed of $update.total gives progress $progress', ({ update, progress }) => {
    const { controller, state } = tracked()
    const before = controller.begin({ kind: 'document-open' })
    const record = state.preparation
    before.update(update)
    expect(state.preparation).not.toBe(record)
    expect(state.preparation!.progress).toEqual(progress)
  })

  it('fail leaves the signal alone and emits only the failure; a later complete does nothing', () => {
    const { controller, log, state } = tracked()
    const handle = controller.begin({ kind: 'document-open' })
    handle.fail({ code: 'decode-failed', message: 'bad', retryable: true })
    handle.complete()
    expect(handle.signal.aborted).toBe(false)
    expect(log).toEqual(['started 1', 'failed 1 decode-failed'])
    expect(state.preparation).toBeNull()
  })

  it('a presentation wait resolves at once, on a high enough acknowledgement, or fails after 10 s', async () => {
    vi.useFakeTimers()
    const { controller } = tracked()
    const handle = controller.begin({ kind: 'page-switch' })
    controller.acknowledgePresentation(9)
    await expect(controller.waitForPresentation(handle.id, 7)).resolves.toBeUndefined()
    const later = controller.waitForPresentation(handle.id, 12)
    const settled = vi.fn()
    void later.then(settled)
    controller.acknowledgePresentation(11)
    await Promise.resolve()
    expect(settled).not.toHaveBeenCalled()
    controller.acknowledgePresentation(13)
    await later
    const never = controller.waitForPresentation(handle.id, 20)
    const failing = expect(never).rejects.toThrow('The operation was timed out')
    await vi.advanceTimersByTimeAsync(10_000)
    await failing
  })

  it('dispose cancels the running preparation as tab-closed and releases its wait', async () => {
    const { controller, log, state } = tracked()
    const handle = controller.begin({ kind: 'document-open' })
    const waiting = controller.waitForPresentation(handle.id, 5)
    controller.dispose()
    await waiting
    expect(log).toEqual(['started 1', 'finished 1 cancelled tab-closed'])
    expect(handle.signal.aborted).toBe(true)
    expect(state.preparation).toBeNull()
  })
})

describe('preparation diagnostics', () => {
  it('records one event per preparation with its outcome, explicit nulls and the last phase', () => {
    let now = 1000
    const { controller, events } = tracked()
    const sink = new FakeDiagnosticsSink()
    recordPreparationDiagnostics(events, sink, () => now)
    vi.spyOn(performance, 'now').mockReturnValue(1000)
    const first = controller.begin({ kind: 'document-open' })
    first.update({ phase: 'decoding' })
    now = 1150
    first.complete()
    const second = controller.begin({ kind: 'storage-open' })
    second.fail({ code: 'read-failed', message: 'gone', retryable: false })
    controller.begin({ kind: 'page-switch', phase: 'populating-page' })
    controller.dispose()
    vi.restoreAllMocks()
    expect(sink.events.map((event) => event.attributes)).toEqual([
      { kind: 'document-open', outcome: 'completed', cancellationReason: null, failureCode: null, terminalPhase: 'decoding', durationMs: 150 },
      { kind: 'storage-open', outcome: 'failed', cancellationReason: null, failureCode: 'read-failed', terminalPhase: 'reading', durationMs: 150 },
      { kind: 'page-switch', outcome: 'cancelled', cancellationReason: 'tab-closed', failureCode: null, terminalPhase: 'populating-page', durationMs: 150 },
    ])
  })
})
