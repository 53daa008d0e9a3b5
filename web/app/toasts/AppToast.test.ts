// @vitest-environment happy-dom
import { afterEach, beforeEach, expect, test, vi } from 'vitest'
import { TooltipProvider } from 'reka-ui'
import { createApp, h, nextTick } from 'vue'
import AppToast from './AppToast.vue'
import { toast } from './toast-queue'

let unmount = () => {}

beforeEach(() => {
  vi.useFakeTimers()
  const host = document.createElement('div')
  document.body.append(host)
  const app = createApp({ render: () => h(TooltipProvider, () => h(AppToast)) })
  app.mount(host)
  unmount = () => app.unmount()
})
afterEach(() => {
  unmount()
  for (const item of [...toast.toasts]) toast.remove(item.id)
  vi.useRealTimers()
})

const messages = () => toast.toasts.map((item) => item.message)

test('an info toast closes after 3 s, an error toast after 10 s', async () => {
  toast.info('Saved')
  toast.error('Could not save')
  await nextTick()
  await vi.advanceTimersByTimeAsync(2999)
  expect(messages()).toEqual(['Saved', 'Could not save'])
  await vi.advanceTimersByTimeAsync(1)
  expect(messages()).toEqual(['Could not save'])
  await vi.advanceTimersByTimeAsync(6999)
  expect(messages()).toEqual(['Could not save'])
  await vi.advanceTimersByTimeAsync(1)
  expect(messages()).toEqual([])
})

test('warnings and errors offer copy and close, an info toast neither', async () => {
  toast.info('Link copied')
  toast.warning('Storage is full')
  await nextTick()
  const items = [...document.querySelectorAll('li')]
  const buttons = (item: Element) => [...item.querySelectorAll('button')].map((button) => button.getAttribute('aria-label'))
  expect(buttons(items[0]!)).toEqual([])
  expect(buttons(items[1]!)).toEqual(['Copy message', 'Close'])
  items[1]!.querySelector<HTMLButtonElement>('button[aria-label="Close"]')!.click()
  expect(messages()).toEqual(['Link copied'])
})

test('the region is labelled for F8, which focuses it', async () => {
  const region = document.querySelector('section')!
  expect(region.getAttribute('aria-label')).toBe('Notifications (F8)')
  window.dispatchEvent(new KeyboardEvent('keydown', { key: 'F8' }))
  expect(document.activeElement).toBe(region)
})
