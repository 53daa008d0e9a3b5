// @vitest-environment happy-dom
import { beforeEach, expect, test, vi } from 'vitest'

beforeEach(() => {
  delete window.zavezaDudove
  vi.resetModules()
})

test('the handle exists once the module is evaluated and follows the last activated store', async () => {
  const { registerActiveStore } = await import('./automation-handle')
  const handle = window.zavezaDudove!
  expect(() => handle.getStore()).toThrow('Brivel Design store not initialized')
  const first = { name: 'first' }
  const second = { name: 'second' }
  registerActiveStore(first)
  registerActiveStore(second)
  expect(window.zavezaDudove).toBe(handle)
  expect(handle.getStore()).toBe(second)
})

test('an existing handle keeps its members and gains getStore', async () => {
  const openFile = () => {}
  window.zavezaDudove = { openFile } as unknown as Window['zavezaDudove']
  const { registerActiveStore } = await import('./automation-handle')
  const store = {}
  registerActiveStore(store)
  expect(window.zavezaDudove?.openFile).toBe(openFile)
  expect(window.zavezaDudove?.getStore()).toBe(store)
})
