// Names for a batch rename: a user's regular expression and a replacement with running numbers.
import type { SceneNode } from '../../graph/nodes/node-types'
import { typeDisplayName } from './structure-rules'

export interface RenameRule {
  /** A regular expression (ECMAScript syntax, no flags); empty stands for the whole name. */
  match: string
  replacement: string
  startNumber?: number
}

export type RenameError = 'invalid-pattern' | 'pattern-too-long'

// The pattern is typed by the user and runs against every name: long patterns are refused, so that
// what a single rule can cost stays small.
export const MAX_RENAME_PATTERN_LENGTH = 256
export const MAX_RENAME_REPLACEMENT_LENGTH = 1024

export function compileRenamePattern(rule: RenameRule): RegExp | RenameError {
  const match = typeof rule.match === 'string' ? rule.match : ''
  if (match.length > MAX_RENAME_PATTERN_LENGTH || String(rule.replacement ?? '').length > MAX_RENAME_REPLACEMENT_LENGTH) return 'pattern-too-long'
  try {
    return new RegExp(match === '' ? '^.*$' : match)
  } catch {
    return 'invalid-pattern'
  }
}

/**
 * "$" and a run of n's becomes a number padded to the run's length: counting up from the start
 * number for a lower-case n, down for an upper-case N.
 */
function expandNumbers(replacement: string, start: number, index: number, count: number): string {
  return replacement.replace(/\$([nN]+)/g, (_token, run: string) => {
    const value = run.startsWith('n') ? start + index : start + count - index - 1
    const digits = String(Math.abs(value)).padStart(run.length, '0')
    return value < 0 ? `-${digits}` : digits
  })
}

/**
 * The new name of each node, in order; `$&`, `$1`…`$99`, "$`", "$'" and `$$` work as in any
 * replacement. `count` is the size of the whole batch when the nodes are its first part.
 */
export function renamedNames(nodes: readonly SceneNode[], rule: RenameRule, pattern: RegExp, count = nodes.length): string[] {
  const start = Number.isFinite(rule.startNumber) ? Math.trunc(rule.startNumber as number) : 1
  const replacement = String(rule.replacement ?? '')
  return nodes.map((node, index) => {
    const name = node.name.replace(pattern, expandNumbers(replacement, start, index, count)).trim()
    return name === '' ? typeDisplayName(node.type) : name
  })
}
