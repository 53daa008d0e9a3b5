import type { Dict, ReadonlyDict } from '../nodes/basic-types'
import { emptyDict } from '../nodes/dict'

/** True for the whole-list key and for entry keys whose index no longer fits a list of `length`. */
function isStaleBinding(key: string, list: string, length: number): boolean {
  if (key === list) return true
  if (!key.startsWith(`${list}/`)) return false
  const index = key.slice(list.length + 1).split('/')[0] ?? ''
  const value = Number(index)
  return index === '' || !Number.isInteger(value) || value < 0 || value >= length
}

/** The bindings without those of `list` that a list of `length` entries no longer has; null when none goes. */
export function pruneListBindings(bindings: ReadonlyDict<string>, list: 'fills' | 'strokes', length: number): Dict<string> | null {
  const kept = emptyDict<string>()
  let removed = false
  for (const key of Object.keys(bindings)) {
    if (isStaleBinding(key, list, length)) removed = true
    else kept[key] = bindings[key] as string
  }
  return removed ? kept : null
}
