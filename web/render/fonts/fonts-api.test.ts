// @vitest-environment happy-dom
import { afterEach, expect, test } from 'vitest'
import { installFakeHost, type FakeHost } from '../../platform/host/fake-host'
import { effectiveProviders, listSystemFonts, loadSystemFontBytes } from './fonts-api'

let host: FakeHost | undefined
afterEach(() => host?.uninstall())

test.each([
  [true, { google: true, fontsource: true, bunny: false }, true, ['google', 'fontsource']],
  [true, { google: true, fontsource: true }, false, ['fontsource']],
  [true, { fontsource: 'yes', bunny: true }, true, ['bunny']],
  [false, { google: true, fontsource: true }, true, []],
  [true, null, true, []],
])('online %s with %j on the desktop %s enables %j', (enabled, settings, desktop, expected) => {
  expect(effectiveProviders(enabled, settings, desktop)).toEqual(expected)
})

test('loadSystemFontBytes answers the host bytes, and nothing for errors and empty answers', async () => {
  expect(await loadSystemFontBytes('Inter')).toBeUndefined()
  host = installFakeHost(window as never)
  const font = new Uint8Array([0, 1, 0, 0, 9]).buffer
  host.handle('load_system_font', ({ family, style }) => {
    if (family === 'Empty') return new ArrayBuffer(0)
    if (family !== 'Inter') throw 'Font family not found: no font found'
    return style === 'Regular' ? font : undefined
  })
  expect(await loadSystemFontBytes('Inter')).toBe(font)
  expect(host.calls.at(-1)).toEqual({ command: 'load_system_font', args: { family: 'Inter', style: 'Regular' } })
  expect(await loadSystemFontBytes('Missing', 'Bold')).toBeUndefined()
  expect(await loadSystemFontBytes('Empty')).toBeUndefined()
})

test('the system font list is asked once per page; a failure answers an empty list and is not retried', async () => {
  host = installFakeHost(window as never)
  host.handle('list_system_fonts', () => {
    throw 'fontconfig unavailable'
  })
  expect(await listSystemFonts()).toEqual([])
  host.handle('list_system_fonts', () => [{ family: 'DejaVu Sans', styles: ['Regular'] }])
  expect(await listSystemFonts()).toEqual([])
  expect(host.calls.filter((call) => call.command === 'list_system_fonts')).toHaveLength(1)
})
