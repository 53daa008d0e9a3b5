import { expect, it, vi } from 'vitest'
import { createIsolatedEmitter } from './event-emitter'

type Events = { ping: (n: number) => void; pong: () => void }

it('runs handlers in registration order and keeps going past one that throws, reporting it', () => {
  const report = vi.fn()
  const emitter = createIsolatedEmitter<Events>(report)
  const calls: string[] = []
  emitter.on('ping', (n) => calls.push(`a${n}`))
  emitter.on('ping', () => {
    throw new Error('listener bug')
  })
  emitter.on('ping', (n) => calls.push(`c${n}`))
  emitter.emit('ping', 1)
  expect(calls).toEqual(['a1', 'c1'])
  expect(report).toHaveBeenCalledWith('ping', expect.objectContaining({ message: 'listener bug' }))
})

it('a handler added or removed during an emit takes effect from the next emit', () => {
  const emitter = createIsolatedEmitter<Events>(vi.fn())
  const calls: string[] = []
  const late = () => calls.push('late')
  const offSecond = emitter.on('pong', () => {
    calls.push('first')
    emitter.on('pong', late)
    offSecond()
  })
  emitter.on('pong', () => calls.push('second'))
  emitter.on('pong', () => calls.push('second'))
  emitter.emit('pong')
  expect(calls).toEqual(['first', 'second', 'second'])
  calls.length = 0
  emitter.emit('pong')
  expect(calls).toEqual(['second', 'second', 'late'])
})

it('with a list of names, other names cannot be subscribed', () => {
  const emitter = createIsolatedEmitter<Events>(vi.fn(), ['ping'])
  const handler = vi.fn()
  const off = emitter.on('pong', handler)
  emitter.emit('pong')
  expect(handler).not.toHaveBeenCalled()
  expect(off).not.toThrow()
})
