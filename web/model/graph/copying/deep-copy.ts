/**
 * A deep copy of plain data: arrays, maps, sets, byte arrays and records are copied (records keep
 * their prototype, so null-prototype maps stay so); anything else is taken as it is. Never throws,
 * unlike structuredClone, because stored values may come from anywhere.
 */
export function deepCopy<T>(value: readonly T[]): T[]
export function deepCopy<T>(value: T): T
export function deepCopy(value: unknown): unknown {
  return copyValue(value, new Map())
}

function copyValue(value: unknown, seen: Map<object, unknown>): unknown {
  if (typeof value !== 'object' || value === null) return value
  const known = seen.get(value)
  if (known !== undefined) return known
  if (ArrayBuffer.isView(value) && !(value instanceof DataView)) {
    const copy = (value as Uint8Array).slice()
    seen.set(value, copy)
    return copy
  }
  if (Array.isArray(value)) {
    const copy: unknown[] = []
    seen.set(value, copy)
    for (const item of value) copy.push(copyValue(item, seen))
    return copy
  }
  if (value instanceof Map) {
    const copy = new Map()
    seen.set(value, copy)
    for (const [key, item] of value) copy.set(key, copyValue(item, seen))
    return copy
  }
  if (value instanceof Set) {
    const copy = new Set()
    seen.set(value, copy)
    for (const item of value) copy.add(copyValue(item, seen))
    return copy
  }
  const proto = Object.getPrototypeOf(value) as object | null
  if (proto !== null && proto !== Object.prototype) return value
  const copy = Object.create(proto) as Record<string, unknown>
  seen.set(value, copy)
  for (const key of Object.keys(value)) setOwn(copy, key, copyValue((value as Record<string, unknown>)[key], seen))
  return copy
}

/** Assigns an own property; `__proto__` from parsed input stays data instead of replacing the prototype. */
export function setOwn(target: Record<string, unknown>, key: string, value: unknown): void {
  if (key === '__proto__') Object.defineProperty(target, key, { value, writable: true, enumerable: true, configurable: true })
  else target[key] = value
}
