// @vitest-environment happy-dom
import { afterEach, expect, test, vi } from 'vitest'
import { installFakeHost } from '../host/fake-host'
import { parseUrlSwitches } from './url-switches'

const none = {
  test: false,
  navigationBenchmark: false,
  recentFiles: false,
  showChrome: true,
  sceneRenderer: 'retained',
  sceneRendererOverride: false,
  collaborationTransport: 'default',
  collaborationRelayURL: undefined,
}

test.each([
  { query: '', preferred: 'retained', changes: {} },
  { query: '', preferred: 'tiled', changes: { sceneRenderer: 'tiled' } },
  {
    query: '?renderer=tiled&no-chrome',
    preferred: 'retained',
    changes: { sceneRenderer: 'tiled', sceneRendererOverride: true, showChrome: false },
  },
  { query: '?renderer=retained', preferred: 'tiled', changes: { sceneRendererOverride: true } },
  { query: '?renderer=Tiled', preferred: 'retained', changes: {} },
  { query: '?renderer=webgpu', preferred: 'tiled', changes: { sceneRenderer: 'tiled' } },
  {
    query: '?test&navigation-benchmark=0&recent-files=',
    preferred: 'retained',
    changes: { test: true, navigationBenchmark: true, recentFiles: true },
  },
  { query: '?collabTransport=mqtt', preferred: 'retained', changes: {} },
  {
    query: '?collabTransport=test&collabRelay=ws%3A%2F%2F127.0.0.1%3A9000',
    preferred: 'retained',
    changes: { collaborationTransport: 'test', collaborationRelayURL: 'ws://127.0.0.1:9000' },
  },
] as const)('$query with the preference $preferred', ({ query, preferred, changes }) => {
  expect(parseUrlSwitches(query, preferred)).toEqual({ ...none, ...changes })
})

afterEach(() => window.history.replaceState({}, '', '/'))

test('in the desktop window the switches of the page address are read when the module loads', async () => {
  const host = installFakeHost()
  window.history.replaceState({}, '', '/?renderer=tiled&no-chrome')
  vi.resetModules()
  const { urlSwitches, sceneRenderer } = await import('./url-switches')
  expect(urlSwitches).toMatchObject({ sceneRenderer: 'tiled', sceneRendererOverride: true, showChrome: false })
  expect(sceneRenderer).toBe('tiled')
  host.uninstall()
})
