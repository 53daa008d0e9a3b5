// Shortcut tokens (MOD+SHIFT+Z) turned into the text each platform shows.
export type Platform = 'mac' | 'windows' | 'linux'

const APPLE = /Mac|iPhone|iPad|iPod/

export function detectPlatform(userAgent: string = typeof navigator === 'undefined' ? '' : navigator.userAgent): Platform {
  if (APPLE.test(userAgent)) return 'mac'
  return userAgent.includes('Win') ? 'windows' : 'linux'
}

const MODIFIERS: Record<Platform, { order: readonly string[]; glyphs: Record<string, string>; joiner: string }> = {
  mac: { order: ['CTRL', 'ALT', 'SHIFT', 'MOD'], glyphs: { MOD: '⌘', SHIFT: '⇧', ALT: '⌥', CTRL: '⌃' }, joiner: '' },
  windows: { order: ['MOD', 'CTRL', 'ALT', 'SHIFT'], glyphs: { MOD: 'Ctrl', SHIFT: 'Shift', ALT: 'Alt', CTRL: 'Ctrl' }, joiner: '+' },
  linux: { order: ['MOD', 'CTRL', 'ALT', 'SHIFT'], glyphs: { MOD: 'Ctrl', SHIFT: 'Shift', ALT: 'Alt', CTRL: 'Ctrl' }, joiner: '+' },
}

export function formatShortcut(text: string | undefined, platform: Platform = detectPlatform()): string | undefined {
  if (!text) return undefined
  const style = MODIFIERS[platform]
  return text
    .split(/\s+/)
    .filter(Boolean)
    .map((alternative) => {
      const tokens = alternative.split('+').filter(Boolean)
      const modifiers = style.order.filter((name) => tokens.includes(name)).map((name) => style.glyphs[name]!)
      const keys = tokens.filter((token) => !(token in style.glyphs))
      return [...modifiers, ...keys].join(style.joiner)
    })
    .join(' ')
}
