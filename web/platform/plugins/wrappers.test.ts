// @vitest-environment happy-dom
import { afterEach, expect, test } from 'vitest'
import { installFakeHost, type FakeHost } from '../host/fake-host'
import * as clipboard from './clipboard'
import * as dialog from './dialog'
import * as opener from './opener'
import * as processPlugin from './process'

let host: FakeHost | undefined
afterEach(() => {
  host?.uninstall()
  host = undefined
})

const calls: [string, () => Promise<unknown>, string, Record<string, unknown>, unknown, unknown][] = [
  ['open one', () => dialog.open({ filters: [{ name: 'Design file', extensions: ['fig'] }] }), 'plugin:dialog|open',
    { filters: [{ name: 'Design file', extensions: ['fig'] }] }, '/d/a.fig', '/d/a.fig'],
  ['open several', () => dialog.open({ multiple: true }), 'plugin:dialog|open', { multiple: true }, ['/a', '/b'], ['/a', '/b']],
  ['save cancelled', () => dialog.save({ defaultPath: 'Untitled.fig' }), 'plugin:dialog|save',
    { defaultPath: 'Untitled.fig' }, null, null],
  ['confirm', () => dialog.confirm('Install?', { title: 'Update' }), 'plugin:dialog|message',
    { message: 'Install?', title: 'Update', buttons: 'OkCancel' }, false, false],
  ['message', () => dialog.message('Done', { kind: 'info' }), 'plugin:dialog|message', { message: 'Done', kind: 'info' }, true, true],
  ['read text', () => clipboard.readText(), 'plugin:clipboard-manager|read_text', {}, null, null],
  ['read html', () => clipboard.readHtml(), 'plugin:clipboard-manager|read_html', {}, '<b>a</b>', '<b>a</b>'],
  ['write text', () => clipboard.writeText('a', { label: 'x' }), 'plugin:clipboard-manager|write_text',
    { text: 'a', label: 'x' }, null, undefined],
  ['write html', () => clipboard.writeHtml('<b>a</b>', 'a'), 'plugin:clipboard-manager|write_html',
    { html: '<b>a</b>', altText: 'a' }, null, undefined],
  ['open url', () => opener.openUrl('https://a.example'), 'plugin:opener|open_url', { url: 'https://a.example' }, null, undefined],
  ['reveal', () => opener.revealItemInDir('/d/a.fig'), 'plugin:opener|reveal_item_in_dir', { path: '/d/a.fig' }, null, undefined],
  ['exit', () => processPlugin.exit(3), 'plugin:process|exit', { code: 3 }, null, undefined],
  ['relaunch', () => processPlugin.relaunch(), 'plugin:process|restart', {}, null, undefined],
]

test.each(calls)('%s calls its command with the host’s argument names', async (_, run, command, args, answer, result) => {
  host = installFakeHost()
  host.handle(command, () => answer)
  expect(await run()).toEqual(result)
  expect(host.calls).toEqual([{ command, args }])
})

test('a refusal of the host reaches the caller as the rejection', async () => {
  host = installFakeHost()
  host.handle('plugin:opener|open_url', ({ url }) => {
    throw `Not allowed to open url ${String(url)}`
  })
  await expect(opener.openUrl('file:///etc/passwd')).rejects.toBe('Not allowed to open url file:///etc/passwd')
})
