import { expect, test } from 'vitest'
import { createToastQueue } from './toast-queue'

test('seven different messages leave the five newest', () => {
  const queue = createToastQueue()
  for (let index = 1; index <= 7; index += 1) queue.info(`message ${index}`)
  expect(queue.toasts.map((toast) => toast.message)).toEqual([3, 4, 5, 6, 7].map((index) => `message ${index}`))
  expect(queue.toasts.map((toast) => toast.id)).toEqual([3, 4, 5, 6, 7])
})

test('the same message and variant merge into one toast whose action is the latest', () => {
  const queue = createToastQueue()
  const retry = { label: 'Retry', run: () => {} }
  queue.error('Disk full', retry)
  queue.warning('Disk full')
  queue.error('Disk full')
  queue.error('Disk full', retry)
  expect(queue.toasts).toEqual([
    { id: 1, message: 'Disk full', variant: 'error', count: 3, action: retry },
    { id: 2, message: 'Disk full', variant: 'warning', count: 1, action: undefined },
  ])
  queue.error('Disk full')
  expect(queue.toasts[0]).toMatchObject({ count: 4, action: undefined })
})

test('a merged toast keeps its place while new ones push out the oldest', () => {
  const queue = createToastQueue()
  for (const message of ['a', 'b', 'c', 'd', 'e']) queue.info(message)
  queue.info('a')
  queue.info('f')
  expect(queue.toasts.map((toast) => `${toast.message}${toast.count}`)).toEqual(['b1', 'c1', 'd1', 'e1', 'f1'])
  queue.remove(4)
  queue.remove(99)
  expect(queue.toasts.map((toast) => toast.message)).toEqual(['b', 'c', 'e', 'f'])
})

function errorEvent(error: unknown): Event {
  return Object.assign(new Event('error'), { error })
}

function rejection(reason: unknown): Event {
  return Object.assign(new Event('unhandledrejection'), { reason })
}

test.each([
  { event: errorEvent(new Error('Cannot read the file')), message: 'Cannot read the file' },
  { event: errorEvent(new Error('')), message: 'An unexpected error occurred' },
  { event: errorEvent(null), message: 'An unexpected error occurred' },
  { event: rejection(new TypeError('bad type')), message: 'bad type' },
  { event: rejection('Command build_fig_file not found'), message: 'Command build_fig_file not found' },
  { event: rejection({ code: 'locked', message: 'Store is locked' }), message: 'Store is locked' },
  { event: rejection(''), message: 'An unexpected error occurred' },
  { event: rejection(undefined), message: 'An unexpected error occurred' },
])('global capture turns $event.type into "$message"', ({ event, message }) => {
  const queue = createToastQueue()
  const target = new EventTarget()
  queue.setupGlobalErrorHandler(target)
  queue.setupGlobalErrorHandler(target)
  target.dispatchEvent(event)
  expect(queue.toasts).toEqual([{ id: 1, message, variant: 'error', count: 1, action: undefined }])
})
