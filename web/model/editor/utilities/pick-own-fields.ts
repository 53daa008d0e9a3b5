import { setOwn } from '../../graph/copying/deep-copy'

/** The listed keys that `record` has as own properties; a missing key stays absent rather than undefined. */
export function pickOwnFields<T extends object, K extends string>(record: T, keys: Iterable<K>): Partial<T> {
  const picked: Record<string, unknown> = {}
  for (const key of keys) {
    if (Object.prototype.hasOwnProperty.call(record, key)) setOwn(picked, key, (record as Record<string, unknown>)[key])
  }
  return picked as Partial<T>
}
