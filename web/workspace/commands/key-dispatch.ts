// Runs the bindings whose pattern matches a key event; a later binding with the same pattern replaces an earlier one.
import { matchesKeyPattern, parseKeyPattern, type KeyPattern } from './key-pattern'
import type { KeyBinding } from './key-bindings'

export function createKeyDispatch(bindings: readonly KeyBinding[], suppressed: (event: KeyboardEvent) => boolean) {
  const byPattern = new Map<string, { pattern: KeyPattern; binding: KeyBinding }>()
  for (const binding of bindings) {
    for (const keys of binding.keys) {
      byPattern.delete(keys)
      byPattern.set(keys, { pattern: parseKeyPattern(keys), binding })
    }
  }
  const entries = [...byPattern.values()]

  return (event: KeyboardEvent): void => {
    for (const { pattern, binding } of entries) {
      if (!matchesKeyPattern(event, pattern)) continue
      if (!binding.global && suppressed(event)) continue
      binding.run(event)
      if (binding.shouldPreventDefault?.(event) ?? true) event.preventDefault()
    }
  }
}
