import type { InstanceOverrides } from './component-types'
import { deepCopy } from './deep-copy'

export function createInstanceOverrides(): InstanceOverrides {
  return { self: new Map(), descendants: new Map() }
}

/** A new record with new maps and every stored value deep-copied. */
export function cloneInstanceOverrides(record: InstanceOverrides): InstanceOverrides {
  const descendants = new Map<string, Map<string, unknown>>()
  for (const [nodeId, fields] of record.descendants) descendants.set(nodeId, deepCopy(fields))
  return { self: deepCopy(record.self), descendants }
}
