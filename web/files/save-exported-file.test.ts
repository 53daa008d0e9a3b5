// @vitest-environment happy-dom
import { afterEach, expect, it, vi } from 'vitest'
import { bytesOfArgument } from '../platform/host/byte-argument'
import { installFakeHost, type FakeHost } from '../platform/host/fake-host'
import { exportFileSaver } from './save-exported-file'

let host: FakeHost | undefined
afterEach(() => {
  host?.uninstall()
  vi.unstubAllGlobals()
})

const file = { data: new Uint8Array([1, 2]), fileName: 'Logo@2x.png', label: 'PNG', extension: '.png', mimeType: 'image/png' }

it.each([
  { answer: '/home/u/Logo@2x.png', writes: [{ path: '/home/u/Logo@2x.png', data: [1, 2] }] },
  { answer: null, writes: [] },
])('on the desktop the dialog answer $answer decides the write', async ({ answer, writes }) => {
  host = installFakeHost()
  const written: unknown[] = []
  host.handle('plugin:dialog|save', () => answer)
  host.handle('plugin:fs|write_file', ({ path, data }) => void written.push({ path, data: [...bytesOfArgument(data)] }))
  await exportFileSaver.saveFile(file)
  expect(host.calls[0]).toEqual({ command: 'plugin:dialog|save', args: { defaultPath: 'Logo@2x.png', filters: [{ name: 'PNG', extensions: ['png'] }] } })
  expect(written).toEqual(writes)
})

it('in a browser a cancelled save picker ends quietly; the chosen file gets the bytes', async () => {
  const written: Uint8Array[] = []
  const picker = vi
    .fn()
    .mockRejectedValueOnce(Object.assign(new Error('cancelled'), { name: 'AbortError' }))
    .mockResolvedValueOnce({ createWritable: async () => ({ write: async (data: Uint8Array) => void written.push(data), close: async () => {} }) })
  vi.stubGlobal('showSaveFilePicker', picker)
  await exportFileSaver.saveFile(file)
  await exportFileSaver.saveFile(file)
  expect(picker.mock.calls[1]![0]).toEqual({ suggestedName: 'Logo@2x.png', types: [{ description: 'PNG file', accept: { 'image/png': ['.png'] } }] })
  expect(written).toEqual([file.data])
})
