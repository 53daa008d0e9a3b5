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

test('a failed open is logged and reported, and every other path of the answer still opens', async () => {
  hostWithQueue(['/a.fig', '/bad.fig', '/c.fig', '/worse.fig', '/e.pen'])
  const error = vi.spyOn(console, 'error').mockImplementation(() => {})
  const opened: string[] = []
  const failed: string[] = []
  await drainPendingOpen(
    (path) => {
      if (path.includes('bad') || path.includes('worse')) throw new Error('unreadable')
      opened.push(path)
    },
    (path) => failed.push(path),
  )
  expect(opened).toEqual(['/a.fig', '/c.fig', '/e.pen'])
  expect(failed).toEqual(['/bad.fig', '/worse.fig'])
  expect(error).toHaveBeenCalledTimes(2)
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
