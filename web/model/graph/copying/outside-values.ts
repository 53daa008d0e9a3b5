import { setOwn } from './deep-copy'
import { emptyDict } from '../nodes/dict'
import type { Dict } from '../nodes/basic-types'

/** How much outside input may carry; anything beyond is cut off or left out. */
export interface InputLimits {
  /** Nodes in one input, all levels counted. */
  maxNodes: number
  /** Levels of nested children. */
  maxTreeDepth: number
  /** Levels of nesting inside one field value. */
  maxValueDepth: number
  /** Characters of one string. */
  maxStringLength: number
  /** Entries of one list or map. */
  maxEntries: number
  /** The magnitude of any number; sizes also stay at or above 0. */
  maxMagnitude: number
  /** Bytes of one image or one byte array. */
  maxBytes: number
}

export const DEFAULT_INPUT_LIMITS: Readonly<InputLimits> = {
  maxNodes: 100_000,
  maxTreeDepth: 256,
  maxValueDepth: 32,
  maxStringLength: 1_000_000,
  maxEntries: 100_000,
  maxMagnitude: 1e7,
  maxBytes: 64 * 1024 * 1024,
}

/** Keys that would reach an object's prototype or constructor when assigned. */
const UNSAFE_KEYS: ReadonlySet<string> = new Set(['__proto__', 'constructor', 'prototype'])

export function isRecord(value: unknown): value is Record<string, unknown> {
  if (typeof value !== 'object' || value === null || Array.isArray(value) || ArrayBuffer.isView(value)) return false
  const proto = Object.getPrototypeOf(value) as object | null
  return proto === null || proto === Object.prototype
}

export function boundedNumber(value: unknown, limits: InputLimits): number | undefined {
  if (typeof value !== 'number' || !Number.isFinite(value)) return undefined
  return Math.max(-limits.maxMagnitude, Math.min(limits.maxMagnitude, value))
}

export function boundedString(value: unknown, limits: InputLimits): string | undefined {
  return typeof value === 'string' ? value.slice(0, limits.maxStringLength) : undefined
}

/** Bytes from a byte array, an array buffer or a list of byte values; nothing when too large or not bytes. */
export function outsideBytes(value: unknown, limits: InputLimits): Uint8Array | undefined {
  let bytes: Uint8Array | undefined
  if (value instanceof Uint8Array) bytes = value.slice()
  else if (value instanceof ArrayBuffer) bytes = new Uint8Array(value.slice(0))
  else if (Array.isArray(value) && value.every((byte) => Number.isInteger(byte) && byte >= 0 && byte <= 255)) bytes = Uint8Array.from(value)
  return bytes && bytes.byteLength <= limits.maxBytes ? bytes : undefined
}

/**
 * Plain data copied out of outside input: numbers finite and bounded, strings and lists cut to
 * size, byte arrays copied, records rebuilt without keys that reach a prototype; functions, class
 * instances and anything nested too deeply are left out (undefined).
 */
export function plainData(value: unknown, limits: InputLimits, depth = 0): unknown {
  if (value === null || typeof value === 'boolean') return value
  if (typeof value === 'number') return boundedNumber(value, limits)
  if (typeof value === 'string') return boundedString(value, limits)
  if (depth >= limits.maxValueDepth) return undefined
  if (value instanceof Uint8Array) return outsideBytes(value, limits)
  if (Array.isArray(value)) {
    const items: unknown[] = []
    for (const item of value.slice(0, limits.maxEntries)) {
      const copy = plainData(item, limits, depth + 1)
      if (copy !== undefined) items.push(copy)
    }
    return items
  }
  if (!isRecord(value)) return undefined
  const record: Record<string, unknown> = {}
  for (const key of Object.keys(value).slice(0, limits.maxEntries)) {
    if (UNSAFE_KEYS.has(key)) continue
    const copy = plainData(value[key], limits, depth + 1)
    if (copy !== undefined) setOwn(record, key, copy)
  }
  return record
}

/** A map whose keys come from outside, as a null-prototype object of string values. */
export function outsideStringMap(value: unknown, limits: InputLimits): Dict<string> {
  const map = emptyDict<string>()
  const source = value instanceof Map ? Object.fromEntries(value) : value
  if (!isRecord(source)) return map
  for (const key of Object.keys(source).slice(0, limits.maxEntries)) {
    const entry = source[key]
    if (typeof entry === 'string') setOwn(map, key.slice(0, limits.maxStringLength), entry.slice(0, limits.maxStringLength))
  }
  return map
}
