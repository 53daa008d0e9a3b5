// @vitest-environment happy-dom
import { afterEach, expect, test, vi } from 'vitest'
import { installFakeHost, type FakeHost } from '../platform/host/fake-host'
import { registerOfflineWorker } from './offline-worker'

let host: FakeHost | undefined
afterEach(() => host?.uninstall())

function container() {
  return { register: vi.fn(() => Promise.resolve({})) }
}

test('a browser registers the worker at once', () => {
  const workers = container()
  expect(registerOfflineWorker(workers as unknown as ServiceWorkerContainer)).toBe(true)
  expect(workers.register).toHaveBeenCalledWith('/sw.js', { scope: '/' })
})

test('the desktop host registers none', () => {
  host = installFakeHost()
  const workers = container()
  expect(registerOfflineWorker(workers as unknown as ServiceWorkerContainer)).toBe(false)
  expect(workers.register).not.toHaveBeenCalled()
})

test('a failed registration is only logged', async () => {
  const warn = vi.spyOn(console, 'warn').mockImplementation(() => {})
  const workers = { register: vi.fn(() => Promise.reject(new Error('insecure context'))) }
  expect(registerOfflineWorker(workers as unknown as ServiceWorkerContainer)).toBe(true)
  await vi.waitFor(() => expect(warn).toHaveBeenCalledWith('[Offline] Service worker registration failed:', expect.any(Error)))
  warn.mockRestore()
})
