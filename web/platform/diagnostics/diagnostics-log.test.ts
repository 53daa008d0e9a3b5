import 'fake-indexeddb/auto'
import { afterEach, describe, expect, it, vi } from 'vitest'
import { checkAttributes, describeDiagnosticError, durationBucket } from './diagnostics-events'
import { DiagnosticsLog } from './diagnostics-log'
import { memoryPersistence, openDatabasePersistence, type DiagnosticsPersistence } from './diagnostics-persistence'
import { parseRetention } from './diagnostics-settings'
import { diagnosticsSink, recordKnownEvent, recordModelStep } from './diagnostics-recorders'
import { diagnostics } from './diagnostics-log'
import { usageEnabled } from './diagnostics-settings'

function log(options: Partial<{ enabled: boolean; retention: number; persistence: () => Promise<DiagnosticsPersistence> }> = {}) {
  return new DiagnosticsLog({
    enabled: () => options.enabled ?? true,
    retention: () => options.retention ?? 500,
    openPersistence: options.persistence ?? openDatabasePersistence,
  })
}

const storageFailure = (n: number) => ({ operation: 'upload', errorName: `E${n}`, errorCode: null, retryable: null })
const preparation = { kind: 'document-open', outcome: 'failed', cancellationReason: null, failureCode: 'decode-failed', terminalPhase: 'decoding', durationBucket: 'under-100ms' }

afterEach(async () => {
  await log().clear()
  vi.restoreAllMocks()
})

describe('the diagnostics log', () => {
  it('keeps the newest events up to the retention in the database, newest first', async () => {
    const diagnostics = log({ retention: 100 })
    for (let n = 0; n < 150; n++) diagnostics.record({ category: 'storage', level: 'error', name: 'storage.operation.failed', attributes: storageFailure(n), timestamp: 1000 + n })
    expect(diagnostics.recent).toHaveLength(100)
    await diagnostics.list()
    const stored = await log().list()
    expect(stored).toHaveLength(100)
    expect([stored[0]!.attributes.errorName, stored.at(-1)!.attributes.errorName]).toEqual(['E149', 'E50'])
    expect(JSON.parse(await log().export())).toHaveLength(100)
    expect((await log().export()).split('\n')[1]).toMatch(/^ {2}\{/)
  })

  it('records nothing while switched off, and clears and prunes with a notification', async () => {
    const off = log({ enabled: false })
    off.record({ category: 'ai', level: 'info', name: 'chat.completed', attributes: { finishReason: null } })
    expect(await off.list()).toEqual([])
    const diagnostics = log()
    const notified = vi.fn()
    diagnostics.subscribe(notified)
    let clock = 0
    vi.spyOn(Date, 'now').mockImplementation(() => ++clock)
    for (let n = 0; n < 3; n++) recordKnownEvent('storage.operation.failed', storageFailure(n), diagnostics)
    await diagnostics.prune(2)
    expect((await diagnostics.list()).map((event) => event.attributes.errorName)).toEqual(['E2', 'E1'])
    await diagnostics.clear()
    expect(await diagnostics.list()).toEqual([])
    expect(notified).toHaveBeenCalledTimes(5)
  })

  it('falls back to memory for the rest of the session when a write fails', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {})
    const broken: DiagnosticsPersistence = { ...memoryPersistence(() => []), record: () => Promise.reject(new Error('quota')) }
    const diagnostics = log({ persistence: async () => broken })
    recordKnownEvent('chat.completed', { finishReason: 'stop' }, diagnostics)
    recordKnownEvent('chat.failed', { errorName: 'TypeError' }, diagnostics)
    expect((await diagnostics.list()).map((event) => [event.name, event.level, event.category])).toEqual([
      ['chat.failed', 'error', 'ai'],
      ['chat.completed', 'info', 'ai'],
    ])
    expect(warn).toHaveBeenCalledTimes(1)
    expect(warn.mock.calls[0]![0]).toBe('[Diagnostics] Failed to persist event; using memory fallback:')
  })
})

describe('event schemas', () => {
  it.each([
    ['a complete preparation event', 'editor.preparation.finished', preparation, true],
    ['an absent cancellation reason (null is required)', 'editor.preparation.finished', { ...preparation, cancellationReason: undefined }, false],
    ['an unknown enumeration value', 'editor.preparation.finished', { ...preparation, kind: 'guess' }, false],
    ['a token count that is text', 'model.step.completed', { provider: 'p', model: 'm', inputTokens: '5', outputTokens: null, cacheReadTokens: null, cacheWriteTokens: null }, false],
    ['an unknown event name', 'secret.leaked', {}, false],
  ])('%s', (_label, name, attributes, accepted) => {
    const withoutUndefined = Object.fromEntries(Object.entries(attributes).filter(([, value]) => value !== undefined))
    expect(checkAttributes(name, withoutUndefined) !== null).toBe(accepted)
  })

  it('drops attributes the schema does not name', () => {
    expect(checkAttributes('chat.failed', { errorName: 'E', prompt: 'draw a cat' })).toEqual({ errorName: 'E' })
  })

  it.each([
    [99, 'under-100ms'],
    [100, '100ms-1s'],
    [4999, '1s-5s'],
    [5000, '5s-30s'],
    [30000, 'over-30s'],
  ])('%i ms falls in %s', (ms, bucket) => expect(durationBucket(ms)).toBe(bucket))

  it.each([
    ['250', 500],
    ['100', 100],
    ['1000', 1000],
    [null, 500],
    ['', 500],
  ])('a stored retention of %j reads as %i', (stored, retention) => expect(parseRetention(stored)).toBe(retention))

  it('describes errors by name, code and retry hint only', () => {
    const status = (value: number) => Object.assign(new Error('secret detail'), { status: value })
    expect(describeDiagnosticError('text')).toEqual({ errorName: 'UnknownError', errorCode: null, retryable: null })
    expect(describeDiagnosticError(Object.assign(new TypeError('x'), { code: 'E_NET' }))).toEqual({ errorName: 'TypeError', errorCode: 'E_NET', retryable: null })
    expect(describeDiagnosticError(Object.assign(new Error('stop'), { name: 'AbortError', status: 503 })).retryable).toBe(false)
    expect([408, 429, 503, 404].map((code) => describeDiagnosticError(status(code)).retryable)).toEqual([true, true, true, false])
  })
})

describe('the page log as the editor and storage report into it', () => {
  it('stores a finished preparation with its duration as a bucket, failed ones as errors; usage off drops model steps', async () => {
    diagnosticsSink.recordPreparationFinished({ kind: 'document-open', outcome: 'failed', cancellationReason: null, failureCode: 'decode-failed', terminalPhase: 'decoding', durationMs: 100 })
    usageEnabled.value = false
    recordModelStep({ provider: 'p', model: 'm', inputTokens: 1, outputTokens: 2, cacheReadTokens: null, cacheWriteTokens: null })
    usageEnabled.value = true
    const [event, ...rest] = await diagnostics.list()
    expect(rest).toEqual([])
    expect(event).toMatchObject({ name: 'editor.preparation.finished', category: 'document', level: 'error', attributes: { durationBucket: '100ms-1s', kind: 'document-open' } })
    expect(event!.attributes).not.toHaveProperty('durationMs')
    await diagnostics.clear()
  })
})
