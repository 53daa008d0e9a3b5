// Which copied list descends from which: lets the file writer and the instance reconciler tell an
// untouched copy from an edited one. Weak, so dropped lists leave nothing behind.
const origins = new WeakMap<object, object>()

function originOf(list: object): object {
  return origins.get(list) ?? list
}

/** Records that `copy` descends from the origin of `source`, and returns `copy`. */
export function recordCloneOrigin<T extends object>(source: object, copy: T): T {
  origins.set(copy, originOf(source))
  return copy
}

/** True when the two lists are the same list or were copied from the same origin. */
export function sameCloneOrigin(a: object, b: object): boolean {
  return a === b || originOf(a) === originOf(b)
}
