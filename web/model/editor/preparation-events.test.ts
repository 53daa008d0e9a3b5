import { expect, it, vi } from 'vitest'
import { createPreparationEmitter, type PreparationState } from './preparation-events'

it('delivers the four preparation events and ignores subscriptions to any other name', () => {
  const emitter = createPreparationEmitter(vi.fn())
  const seen: string[] = []
  emitter.on('preparation:started', (state) => seen.push(`started ${state.id}`))
  emitter.on('preparation:finished', (result) => seen.push(`${result.status} ${result.id}`))
  const other = vi.fn()
  const on = emitter.on as (name: string, handler: () => void) => () => void
  on('preparation:other', other)
  const state: PreparationState = { id: 1, kind: 'document-open', phase: 'reading', subject: null, detail: null, progress: null, startedAt: 0 }
  emitter.emit('preparation:started', state)
  emitter.emit('preparation:finished', { id: 1, kind: 'document-open', status: 'cancelled', reason: 'superseded' })
  ;(emitter.emit as (name: string) => void)('preparation:other')
  expect(seen).toEqual(['started 1', 'cancelled 1'])
  expect(other).not.toHaveBeenCalled()
})
