// @vitest-environment happy-dom
import { afterEach, beforeEach, expect, test, vi } from 'vitest'
import { effectScope, nextTick } from 'vue'
import { installFakeHost, type FakeHost } from '../../platform/host/fake-host'

let host: FakeHost
let sent: string[][]

beforeEach(() => {
  localStorage.clear()
  vi.resetModules()
  host = installFakeHost()
  sent = []
  host.handle('set_recent_files', (args) => void sent.push(args.paths as string[]))
})
afterEach(() => host.uninstall())

test('the native Open Recent follows the list; its items open by position, and a failed open leaves the list', async () => {
  const { rememberLocalDocument, rememberStorageDocument, recentLocalPaths } = await import('./recent-documents')
  const { installNativeRecents } = await import('./native-recents')
  const opened: string[] = []
  const rebuilt = vi.fn()
  const scope = effectScope()
  scope.run(() =>
    installNativeRecents({
      openPath: async (path) => {
        opened.push(path)
        if (path.includes('gone')) throw new Error('missing')
      },
      afterRebuild: rebuilt,
    }),
  )
  await vi.waitFor(() => expect(sent).toEqual([[]]))
  rememberLocalDocument('/docs/gone.fig')
  rememberStorageDocument('s3', 'cloud', 'Cloud')
  rememberLocalDocument('/docs/here.fig')
  await nextTick()
  await vi.waitFor(() => expect(sent.at(-1)).toEqual(['/docs/here.fig', '/docs/gone.fig']))
  expect(rebuilt).toHaveBeenCalled()

  host.emit('menu-event', 'open-recent:0')
  host.emit('menu-event', 'open-recent:1')
  host.emit('menu-event', 'open-recent:7')
  await vi.waitFor(() => expect(recentLocalPaths.value).toEqual(['/docs/here.fig']))
  expect(opened).toEqual(['/docs/here.fig', '/docs/gone.fig'])

  host.emit('menu-event', 'clear-recent-files')
  await vi.waitFor(() => expect(sent.at(-1)).toEqual([]))
  scope.stop()
})
