// @vitest-environment happy-dom
import { afterEach, expect, test } from 'vitest'
import { installFakeHost, type FakeHost } from '../host/fake-host'
import { appCacheFiles } from './cache-files'
import { installFakePlugins } from './fake-plugins'

let host: FakeHost | undefined
afterEach(() => host?.uninstall())

test('cache entries are files under cache/v1 of the app data folder, and a missing one is a miss', async () => {
  host = installFakeHost()
  const plugins = installFakePlugins(host)
  const entry = ['font-cache', 'v1', 'files', 'Inter%20Bold']

  expect(await appCacheFiles.read(['font-cache', 'v1', 'manifest'])).toBeUndefined()
  await appCacheFiles.write(entry, new Uint8Array([1, 2, 3]))
  expect(await appCacheFiles.read(entry)).toEqual(new Uint8Array([1, 2, 3]))
  expect([...plugins.files.keys()]).toEqual(['cache/v1/font-cache/v1/files/Inter%20Bold'])

  const writes = host.calls.filter(({ command }) => command === 'plugin:fs|write_file' || command === 'plugin:fs|mkdir')
  expect(writes.map(({ command, args }) => [command, args.path, args.baseDir])).toEqual([
    ['plugin:fs|mkdir', 'cache/v1/font-cache/v1/files', 'AppLocalData'],
    ['plugin:fs|write_file', 'cache/v1/font-cache/v1/files/Inter%20Bold', 'AppLocalData'],
  ])
})
