// @vitest-environment happy-dom
import { afterEach, expect, test, vi } from 'vitest'
import { installFakeHost, type FakeHost } from '../platform/host/fake-host'
import { drainPendingOpen, startOpenWithDrain } from './open-with-drain'

let host: FakeHost | undefined
afterEach(() => host?.uninstall())

function hostWithQueue(queue: string[]) {
  host = installFakeHost()
  host.handle('take_pending_open', () => queue.splice(0).map((path) => ({ path })))
  return host
}

test('a failed open ends the drain and the rest of that answer is not opened', async () => {
  hostWithQueue(['/a.fig', '/bad.fig', '/c.fig'])
  const error = vi.spyOn(console, 'error').mockImplementation(() => {})
  const opened: string[] = []
  await drainPendingOpen((path) => {
    if (path === '/bad.fig') throw new Error('unreadable')
    opened.push(path)
  })
  expect(opened).toEqual(['/a.fig'])
  expect(error).toHaveBeenCalledWith('[Open With]', expect.any(Error))
  error.mockRestore()
})

test('drains once at start and again on each open event', async () => {
  const queue = ['/first.fig']
  const fake = hostWithQueue(queue)
  const opened: string[] = []
  const stop = startOpenWithDrain((path) => void opened.push(path))
  await vi.waitFor(() => expect(opened).toEqual(['/first.fig']))
  queue.push('/second.pen')
  fake.emit('open-associated-files')
  await vi.waitFor(() => expect(opened).toEqual(['/first.fig', '/second.pen']))
  stop()
  queue.push('/third.fig')
  fake.emit('open-associated-files')
  await new Promise((resolve) => setTimeout(resolve, 10))
  expect(opened).toHaveLength(2)
})
