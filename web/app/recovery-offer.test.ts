import { expect, it, vi } from 'vitest'
import { byteSizeText } from './byte-size-text'
import { createRecoveryOffer, type RecoverySnapshotSummary } from './recovery-offer'

const snapshot = (id: string): RecoverySnapshotSummary => ({ id, documentName: id, updatedAt: '2030-01-01T00:00:00.000Z', byteLength: 10 })

function offer(listed: RecoverySnapshotSummary[], restore = vi.fn(async () => {})) {
  const reportFailure = vi.fn()
  const discard = vi.fn(async () => {})
  return { offer: createRecoveryOffer({ list: async () => listed, restore, discard, reportFailure }), reportFailure, discard }
}

it('opens only when wanted and something is listed, and decides once', async () => {
  const unwanted = offer([snapshot('a')]).offer
  await unwanted.decide(false)
  await unwanted.decide(true)
  expect(unwanted.open.value).toBe(false)
  const empty = offer([]).offer
  await empty.decide(true)
  expect(empty.open.value).toBe(false)
})

it('takes away restored and discarded rows and closes after the last', async () => {
  const { offer: recovery, discard } = offer([snapshot('a'), snapshot('b')])
  await recovery.decide(true)
  expect(recovery.open.value).toBe(true)
  await recovery.restore('a')
  expect(recovery.snapshots.value.map((entry) => entry.id)).toEqual(['b'])
  expect(recovery.open.value).toBe(true)
  await recovery.discard('b')
  expect(discard).toHaveBeenCalledWith('b')
  expect(recovery.open.value).toBe(false)
})

it('keeps the row and reports the error when restoring fails', async () => {
  const { offer: recovery, reportFailure } = offer([snapshot('gone')], vi.fn(async () => Promise.reject(new Error('Snapshot not found'))))
  await recovery.decide(true)
  await recovery.restore('gone')
  expect(reportFailure).toHaveBeenCalledWith('Snapshot not found')
  expect(recovery.snapshots.value).toHaveLength(1)
  expect(recovery.busyId.value).toBeNull()
})

it.each([
  [1_536_000, '1.5 MB'],
  [15_360_000, '15 MB'],
  [2_048, '2 KB'],
  [1_023, '1023 B'],
  [-1, '0 B'],
  [Number.NaN, '0 B'],
  [1024 ** 5 * 3, '3072 TB'],
])('%d bytes read %s', (bytes, text) => expect(byteSizeText(bytes)).toBe(text))
