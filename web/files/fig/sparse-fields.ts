import { createSceneNode } from '../../model/graph/nodes/create-node'
import type { NodeChanges, SceneNode, SceneNodeType } from '../../model/graph/nodes/node-types'

// A document has many nodes, and most of each node's fields hold their defaults. Records that list
// only the fields that differ are much cheaper to send between threads.

interface Defaults {
  record: Record<string, unknown>
  keys: string[]
  values: unknown[]
}

const defaultsByType = new Map<SceneNodeType, Defaults>()

/** A new node's fields for a type, for comparison only. */
export function defaultsOf(type: SceneNodeType): Defaults {
  let defaults = defaultsByType.get(type)
  if (!defaults) {
    const record = createSceneNode(() => '', type) as unknown as Record<string, unknown>
    defaults = { record, keys: Object.keys(record), values: Object.values(record) }
    defaultsByType.set(type, defaults)
  }
  return defaults
}

function isEmpty(value: unknown): boolean {
  if (Array.isArray(value)) return value.length === 0
  if (value === null || typeof value !== 'object') return false
  if (value instanceof Map) return value.size === 0
  const record = value as Record<string, unknown>
  // Instance overrides: two maps, both empty.
  if (record.self instanceof Map && record.descendants instanceof Map) {
    return record.self.size === 0 && record.descendants.size === 0
  }
  for (const key in record) if (Object.hasOwn(record, key)) return false
  return true
}

/**
 * Calls `visit` with each field of the node that is defined and differs from a new node of its type
 * (empty lists and maps count as equal), and the field's position among the defaults' keys (-1 for a
 * field new nodes lack). Defaults are read by position while the fields line up with them, which
 * they do for every node built by `createSceneNode`: reading 140 fields by name for every node of a
 * document costs several times more.
 */
export function forEachChangedField(node: SceneNode, visit: (key: string, value: unknown, position: number) => void): void {
  const defaults = defaultsOf(node.type)
  const record = node as unknown as Record<string, unknown>
  let i = 0
  // `record[key]` inside for-in over `record` is a fast load; by-name loads from the defaults are not.
  for (const key in record) {
    const value = record[key]
    let position = i++
    if (value === undefined) continue
    if (defaults.keys[position] !== key) {
      position = defaults.keys.indexOf(key)
      if (position < 0) {
        visit(key, value, position)
        continue
      }
    }
    const fallback = defaults.values[position]
    if (value !== fallback && !(isEmpty(value) && isEmpty(fallback))) visit(key, value, position)
  }
}

/** A node as its id, type, tree fields and the fields that differ from a new node of its type. */
export function sparseNode(node: SceneNode): NodeChanges {
  const sparse: Record<string, unknown> = { id: node.id, type: node.type, parentId: node.parentId, childIds: node.childIds }
  forEachChangedField(node, (key, value) => (sparse[key] = value))
  return sparse as NodeChanges
}

/** A full node record again from its sparse form. */
export function nodeFromSparse(sparse: NodeChanges): SceneNode {
  const type = (sparse.type ?? 'RECTANGLE') as SceneNodeType
  return createSceneNode(() => sparse.id ?? '', type, sparse)
}
