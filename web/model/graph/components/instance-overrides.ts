import type { InstanceOverrides } from './component-types'
import { deepCopy } from '../copying/deep-copy'

export function createInstanceOverrides(): InstanceOverrides {
  return { self: new Map(), descendants: new Map() }
}

/** An empty map whose writes fail, instead of reaching every node that shares it. */
function emptyMapRefusingWrites<K, V>(): Map<K, V> {
  const map = new Map<K, V>()
  const refuse = () => {
    throw new TypeError('Overrides are recorded on instances only')
  }
  // An own, hidden member: the map stays a plain Map to every reader, copy and comparison.
  Object.defineProperty(map, 'set', { value: refuse })
  return map
}

/**
 * The record every node that is not an instance shares, since only instances record overrides: a
 * document holds tens of thousands of nodes, and two maps each would be a good part of their memory.
 */
export const NO_OVERRIDES: InstanceOverrides = Object.freeze({
  self: emptyMapRefusingWrites<string, unknown>(),
  descendants: emptyMapRefusingWrites<string, Map<string, unknown>>(),
})

/** The overrides a new node of the type starts with: an instance's own record, else the shared empty one. */
export function initialOverrides(type: string): InstanceOverrides {
  return type === 'INSTANCE' ? createInstanceOverrides() : NO_OVERRIDES
}

/** Gives a node that has become an instance a record of its own. */
export function ownOverridesIfInstance(node: { type: string; instanceOverrides: InstanceOverrides }): void {
  if (node.type === 'INSTANCE' && node.instanceOverrides === NO_OVERRIDES) node.instanceOverrides = createInstanceOverrides()
}

/** A new record with new maps and every stored value deep-copied. */
export function cloneInstanceOverrides(record: InstanceOverrides): InstanceOverrides {
  const descendants = new Map<string, Map<string, unknown>>()
  for (const [nodeId, fields] of record.descendants) descendants.set(nodeId, deepCopy(fields))
  return { self: deepCopy(record.self), descendants }
}

/** An override entry as stored in JSON: whether a value is present, and the value. */
export type OverrideEntry = { defined: false } | { defined: true; value: unknown }

/** The JSON form of an overrides record: maps become lists of pairs. */
export interface SerializedInstanceOverrides {
  self: [string, OverrideEntry][]
  descendants: [string, [string, OverrideEntry][]][]
}

/** The record's map for a node: the instance's own entries when the ids are equal. */
function fieldsFor(record: InstanceOverrides, instanceId: string, nodeId: string): Map<string, unknown> | undefined {
  return instanceId === nodeId ? record.self : record.descendants.get(nodeId)
}

export function getOverride(record: InstanceOverrides, instanceId: string, nodeId: string, field: string): unknown {
  return fieldsFor(record, instanceId, nodeId)?.get(field)
}

export function hasOverride(record: InstanceOverrides, instanceId: string, nodeId: string, field: string): boolean {
  return fieldsFor(record, instanceId, nodeId)?.has(field) ?? false
}

export function setOverride(record: InstanceOverrides, instanceId: string, nodeId: string, field: string, value: unknown = true): void {
  let fields = fieldsFor(record, instanceId, nodeId)
  if (!fields) {
    fields = new Map()
    record.descendants.set(nodeId, fields)
  }
  fields.set(field, value)
}

export function clearOverrides(record: InstanceOverrides): void {
  record.self.clear()
  record.descendants.clear()
}

/** Visits the instance's own entries (node id "") and then every descendant entry, in insertion order. */
export function forEachOverride(record: InstanceOverrides, callback: (nodeId: string, field: string, value: unknown) => void): void {
  for (const [field, value] of record.self) callback('', field, value)
  for (const [nodeId, fields] of record.descendants) {
    for (const [field, value] of fields) callback(nodeId, field, value)
  }
}

function entryOf(value: unknown): OverrideEntry {
  return value === undefined ? { defined: false } : { defined: true, value }
}

function serializeFields(fields: Map<string, unknown>): [string, OverrideEntry][] {
  return [...fields].map(([field, value]) => [field, entryOf(value)])
}

export function serializeInstanceOverrides(record: InstanceOverrides): SerializedInstanceOverrides {
  return {
    self: serializeFields(record.self),
    descendants: [...record.descendants].map(([nodeId, fields]) => [nodeId, serializeFields(fields)]),
  }
}

function isPlainObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value)
}

function isKeyedPair(value: unknown): value is [string, unknown] {
  return Array.isArray(value) && value.length === 2 && typeof value[0] === 'string'
}

function readFields(list: unknown): Map<string, unknown> {
  const fields = new Map<string, unknown>()
  if (!Array.isArray(list)) return fields
  for (const item of list) {
    if (!isKeyedPair(item)) continue
    const [field, entry] = item
    if (!isPlainObject(entry) || typeof entry.defined !== 'boolean') continue
    if (entry.defined === false) fields.set(field, undefined)
    else if (Object.prototype.hasOwnProperty.call(entry, 'value')) fields.set(field, entry.value)
  }
  return fields
}

/** Reads the JSON form from anything; what does not fit is skipped, so it never fails. */
export function deserializeInstanceOverrides(value: unknown): InstanceOverrides {
  const record = createInstanceOverrides()
  if (!isPlainObject(value)) return record
  if ('self' in value) record.self = readFields(value.self)
  if (Array.isArray(value.descendants)) {
    for (const item of value.descendants) {
      if (isKeyedPair(item)) record.descendants.set(item[0], readFields(item[1]))
    }
  }
  return record
}
