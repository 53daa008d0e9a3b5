// Small readers of kiwi values. A file is outside input, so every value is checked for its type and
// a default stands in for anything missing or malformed.
import type { Color, Matrix } from '../../../model/graph/nodes/basic-types'
import { guidToText } from '../kiwi-records'

export type Rec = Record<string, unknown>

export function rec(value: unknown): Rec | undefined {
  return value !== null && typeof value === 'object' && !Array.isArray(value) ? (value as Rec) : undefined
}

export function list(value: unknown): unknown[] {
  return Array.isArray(value) ? value : []
}

export function num(value: unknown, fallback: number): number
export function num(value: unknown, fallback: null): number | null
export function num(value: unknown, fallback: number | null): number | null {
  return typeof value === 'number' && Number.isFinite(value) ? value : fallback
}

export function text(value: unknown): string | null {
  return typeof value === 'string' ? value : null
}

/** Picks `value` when it is one of `allowed`, else `fallback`. */
export function oneOf<T extends string, F extends string>(value: unknown, allowed: readonly T[], fallback: F): T | F {
  return allowed.includes(value as T) ? (value as T) : fallback
}

export function guidText(value: unknown): string | null {
  return guidToText(value)
}

/** Missing channels are 0 (alpha 1); a missing colour is opaque black. */
export function kiwiColor(value: unknown): Color {
  const color = rec(value)
  return { r: num(color?.r, 0), g: num(color?.g, 0), b: num(color?.b, 0), a: num(color?.a, 1) }
}

export function kiwiMatrix(value: unknown): Matrix | null {
  const m = rec(value)
  if (!m) return null
  const { m00, m01, m02, m10, m11, m12 } = m
  // Spelled out: this runs for every node and paint of a document.
  const finite = Number.isFinite
  if (!finite(m00) || !finite(m01) || !finite(m02) || !finite(m10) || !finite(m11) || !finite(m12)) return null
  return { m00, m01, m02, m10, m11, m12 } as Matrix
}

/** A GUID text back to its numbers; "VariableID:" and "VariableCollectionId:" prefixes are accepted. */
export function parseGuidText(value: string): { sessionID: number; localID: number } | null {
  const bare = value.replace(/^(VariableID|VariableCollectionId):/, '')
  const colon = bare.indexOf(':')
  if (colon < 0) return null
  const sessionID = Number(bare.slice(0, colon))
  const localID = Number(bare.slice(colon + 1))
  return Number.isInteger(sessionID) && Number.isInteger(localID) && sessionID >= 0 && localID >= 0
    ? { sessionID, localID }
    : null
}

const HEX = '0123456789abcdef'

export function bytesToHex(bytes: Uint8Array): string {
  let out = ''
  for (const byte of bytes) out += HEX[byte >> 4]! + HEX[byte & 15]!
  return out
}

const IMAGE_KEY = /^[0-9a-f]{40}$/

/** An image key from a paint: bytes as lower-case hex; a text only when it already is a key. */
export function imageKey(hash: unknown): string | null {
  if (hash instanceof Uint8Array) return hash.length === 20 ? bytesToHex(hash) : null
  if (typeof hash === 'string') {
    const lower = hash.toLowerCase()
    return IMAGE_KEY.test(lower) ? lower : null
  }
  return null
}
