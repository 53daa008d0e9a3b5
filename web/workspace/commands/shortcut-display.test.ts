import { expect, it } from 'vitest'
import { detectPlatform, formatShortcut } from './shortcut-display'

it.each([
  ['MOD+SHIFT+Z', 'mac', '⇧⌘Z'],
  ['MOD+SHIFT+Z', 'linux', 'Ctrl+Shift+Z'],
  ['ALT+SHIFT+U', 'windows', 'Alt+Shift+U'],
  ['SHIFT+MOD+ALT+K', 'mac', '⌥⇧⌘K'],
  ['⌫', 'linux', '⌫'],
  ['MOD+1 SHIFT+1', 'linux', 'Ctrl+1 Shift+1'],
] as const)('%s on %s shows %s', (text, platform, shown) => {
  expect(formatShortcut(text, platform)).toBe(shown)
})

it('no text gives no display text, and the platform comes from the user agent', () => {
  expect(formatShortcut(undefined, 'mac')).toBeUndefined()
  expect(detectPlatform('Mozilla/5.0 (iPad; CPU OS 17_0)')).toBe('mac')
  expect(detectPlatform('Mozilla/5.0 (Windows NT 10.0)')).toBe('windows')
  expect(detectPlatform('Mozilla/5.0 (X11; Linux x86_64)')).toBe('linux')
})
