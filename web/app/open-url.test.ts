// @vitest-environment happy-dom
import { afterEach, expect, test, vi } from 'vitest'
import { installFakeHost, type FakeHost } from '../platform/host/fake-host'
import { openUrl } from './open-url'

let host: FakeHost | undefined
afterEach(() => {
  host?.uninstall()
  host = undefined
  vi.restoreAllMocks()
})

const refused = ['javascript:alert(1)', ' JavaScript:alert(1)', 'file:///etc/passwd', 'data:text/html,<b>x</b>', 'relative/page', '']
const opened = [
  ['https://example.com/a?b=1', 'https://example.com/a?b=1'],
  ['  HTTP://Example.com', 'http://example.com/'],
  ['mailto:team@example.com', 'mailto:team@example.com'],
  ['tel:+441234', 'tel:+441234'],
]

test.each(refused)('%j is never opened, in a browser or on the desktop', async (address) => {
  vi.spyOn(console, 'warn').mockImplementation(() => {})
  const open = vi.spyOn(window, 'open').mockImplementation(() => null)
  expect(await openUrl(address)).toBe(false)
  host = installFakeHost()
  expect(await openUrl(address)).toBe(false)
  expect(open).not.toHaveBeenCalled()
  expect(host.calls).toEqual([])
})

test.each(opened)('%j opens as %j in a new tab in a browser', async (address, url) => {
  const open = vi.spyOn(window, 'open').mockImplementation(() => null)
  expect(await openUrl(address)).toBe(true)
  expect(open).toHaveBeenCalledWith(url, '_blank', 'noopener,noreferrer')
})

test('on the desktop the opener gets the address', async () => {
  host = installFakeHost()
  host.handle('plugin:opener|open_url', () => null)
  const open = vi.spyOn(window, 'open')
  expect(await openUrl('https://example.com/docs')).toBe(true)
  expect(host.calls).toEqual([{ command: 'plugin:opener|open_url', args: { url: 'https://example.com/docs' } }])
  expect(open).not.toHaveBeenCalled()
})
