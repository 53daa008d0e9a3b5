// The merged value of a property over the selected nodes.
export const MIXED: unique symbol = Symbol('mixed')
export type Mixed = typeof MIXED
export type MaybeMixed<T> = T | Mixed

/** The first value when every value is strictly equal to it, else `MIXED` (also for no values). */
export function mergeValues<T>(values: readonly T[]): MaybeMixed<T> {
  if (values.length === 0) return MIXED
  const first = values[0] as T
  return values.every((value) => value === first) ? first : MIXED
}
