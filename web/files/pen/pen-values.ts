// Reading loose JSON values of a .pen document: records, finite numbers, texts and keyed maps.
import { isRecord } from '../../model/graph/copying/outside-values'

export type PenRecord = Record<string, unknown>

export { isRecord }

export const finiteNumber = (value: unknown): number | undefined => (typeof value === 'number' && Number.isFinite(value) ? value : undefined)

/** A number, or text that reads as one. */
export function numeric(value: unknown): number | undefined {
  if (typeof value === 'string' && value.trim() !== '') return finiteNumber(Number(value))
  return finiteNumber(value)
}

export const text = (value: unknown): string | undefined => (typeof value === 'string' ? value : undefined)

/** A JSON object's entries as a Map, so no key from the file reaches an object's prototype. */
export function entriesOf(value: unknown): Map<string, unknown> {
  return new Map(isRecord(value) ? Object.entries(value) : [])
}

/** A single value or a list of them, as a list. */
export const listOf = (value: unknown): unknown[] => (value === undefined ? [] : Array.isArray(value) ? value : [value])

/** A variable reference is text that begins with "$--"; it names the variable without the "$". */
export function referenceName(value: unknown): string | undefined {
  return typeof value === 'string' && value.startsWith('$--') ? value.slice(1) : undefined
}
