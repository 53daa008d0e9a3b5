// @vitest-environment happy-dom
import { afterEach, expect, test, vi } from 'vitest'
import { installFakeHost, type FakeHost } from '../host/fake-host'
import { FS_WATCH_EVENT, open, readFile, watch, writeFile } from './fs'

let host: FakeHost | undefined
afterEach(() => {
  host?.uninstall()
  host = undefined
})

test('bytes travel as base64 text to the host and come back as a Uint8Array', async () => {
  host = installFakeHost()
  host.handle('plugin:fs|write_file', () => null)
  host.handle('plugin:fs|read_file', () => new Uint8Array([9, 8]).buffer)
  await writeFile('/d/a.fig', new Uint8Array([0, 255]), { baseDir: 'AppLocalData' })
  expect(host.calls[0]).toEqual({ command: 'plugin:fs|write_file', args: { path: '/d/a.fig', data: 'AP8=', baseDir: 'AppLocalData' } })
  expect(await readFile('/d/a.fig')).toEqual(new Uint8Array([9, 8]))
})

test('a handle reads ranges with its id and closes through the resource table', async () => {
  host = installFakeHost()
  host.handle('plugin:fs|open', () => 4)
  host.handle('plugin:fs|seek', () => 10)
  host.handle('plugin:fs|read', () => new Uint8Array([1]).buffer)
  host.handle('plugin:resources|close', () => null)
  const file = await open('/d/a.fig')
  expect(await file.seek(-1, 'end')).toBe(10)
  expect(await file.read(1)).toEqual(new Uint8Array([1]))
  await file.close()
  expect(host.calls.map(({ command, args }) => [command, args])).toEqual([
    ['plugin:fs|open', { path: '/d/a.fig', read: true }],
    ['plugin:fs|seek', { rid: 4, offset: -1, whence: 'end' }],
    ['plugin:fs|read', { rid: 4, len: 1 }],
    ['plugin:resources|close', { rid: 4 }],
  ])
})

test('a watch hears only its own events, and not after it stopped', async () => {
  host = installFakeHost()
  host.handle('plugin:fs|watch', () => 2)
  host.handle('plugin:fs|unwatch', () => null)
  const onChange = vi.fn()
  const stop = await watch('/d/a.fig', onChange)
  const change = (id: number) => host!.emit(FS_WATCH_EVENT, { id, paths: ['/d/a.fig'], type: { modify: { kind: 'any' } } })
  change(1)
  change(2)
  await stop()
  change(2)
  expect(onChange.mock.calls).toEqual([[{ paths: ['/d/a.fig'], type: { modify: { kind: 'any' } } }]])
  expect(host.calls.at(0)).toEqual({ command: 'plugin:fs|watch', args: { path: '/d/a.fig', delayMs: 500, baseDir: undefined } })
  expect(host.calls.at(-1)).toEqual({ command: 'plugin:fs|unwatch', args: { id: 2 } })
})

test('a refused watch stops listening and rejects with the host’s text', async () => {
  host = installFakeHost()
  host.handle('plugin:fs|watch', ({ path }) => {
    throw `forbidden path: ${String(path)}`
  })
  const onChange = vi.fn()
  await expect(watch('/home/a/.x', onChange)).rejects.toBe('forbidden path: /home/a/.x')
  host.emit(FS_WATCH_EVENT, { id: 0, paths: [], type: { modify: { kind: 'any' } } })
  expect(onChange).not.toHaveBeenCalled()
})
