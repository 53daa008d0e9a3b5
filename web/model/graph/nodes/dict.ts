import type { Dict, ReadonlyDict } from './basic-types'

/** A new empty null-prototype map. */
export function emptyDict<T>(): Dict<T> {
  // Not `Object.create(null)`: V8 keeps that in its slow hash-table form, several times larger and
  // slower to walk, while a node holds several of these maps and a document many nodes.
  return Object.setPrototypeOf({}, null) as Dict<T>
}

/**
 * The one empty map every node shares for each map field it leaves empty: a document holds tens of
 * thousands of nodes with several maps each. Frozen, so a write into it fails instead of reaching
 * other nodes; an edit gives a node a new map.
 */
export const EMPTY_DICT: ReadonlyDict<never> = Object.freeze(emptyDict<never>())

/** The map, or the shared empty one when it has no entries. */
export function sharedIfEmpty<T>(dict: ReadonlyDict<T>): ReadonlyDict<T> {
  for (const _ in dict) return dict
  return EMPTY_DICT
}

/** A null-prototype copy of the own enumerable entries of `source` (nothing for a non-object). */
export function copyDict<T>(source: unknown): Dict<T> {
  const copy = emptyDict<T>()
  if (typeof source !== 'object' || source === null) return copy
  for (const key of Object.keys(source)) copy[key] = (source as Dict<T>)[key] as T
  return copy
}

export function hasKey(dict: object, key: string): boolean {
  return Object.prototype.hasOwnProperty.call(dict, key)
}
