// Key patterns ("$mod+Shift+KeyZ", "BracketRight", "5") matched against key events.
const MODIFIER_NAMES = ['Shift', 'Meta', 'Alt', 'Control'] as const
type ModifierName = (typeof MODIFIER_NAMES)[number]

export interface KeyPattern {
  modifiers: ModifierName[]
  key: string
}

const isApple = () => typeof navigator !== 'undefined' && /Mac|iPod|iPhone|iPad/.test(navigator.platform)

export function parseKeyPattern(pattern: string): KeyPattern {
  // A trailing "+" is the plus key itself, not a separator.
  const parts = pattern.endsWith('++') ? [...pattern.slice(0, -2).split('+'), '+'] : pattern.split('+')
  const key = parts.pop() ?? ''
  const modifiers = parts.map((name): ModifierName => (name === '$mod' ? (isApple() ? 'Meta' : 'Control') : (name as ModifierName)))
  return { modifiers, key }
}

function held(event: KeyboardEvent, name: ModifierName): boolean {
  const flags: Record<ModifierName, boolean> = { Shift: event.shiftKey, Meta: event.metaKey, Alt: event.altKey, Control: event.ctrlKey }
  if (flags[name]) return true
  // AltGraph reports as Control and Alt on Windows, as Alt on Apple platforms.
  if (!event.getModifierState?.('AltGraph')) return false
  return name === 'Alt' || (name === 'Control' && !isApple())
}

/** The key by character (any case) or by physical code; exactly the listed modifiers held. */
export function matchesKeyPattern(event: KeyboardEvent, pattern: KeyPattern): boolean {
  const keyMatches = pattern.key.toLowerCase() === event.key?.toLowerCase() || pattern.key === event.code
  if (!keyMatches) return false
  return MODIFIER_NAMES.every((name) => {
    if (pattern.modifiers.includes(name)) return held(event, name)
    return pattern.key === name || !held(event, name)
  })
}
