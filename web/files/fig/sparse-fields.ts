import { createSceneNode } from '../../model/graph/nodes/create-node'
import type { NodeChanges, SceneNode, SceneNodeType } from '../../model/graph/nodes/node-types'

// A document has many nodes, and most of each node's fields hold their defaults. Records that list
// only the fields that differ are much cheaper to build, to apply and to send between threads.

export const NO_DEFAULTS: Record<string, unknown> = {}
const defaultsByType = new Map<SceneNodeType, Record<string, unknown>>()

/** A new node's fields for a type, for comparison only. */
export function defaultFields(type: SceneNodeType): Record<string, unknown> {
  let defaults = defaultsByType.get(type)
  if (!defaults) {
    defaults = createSceneNode(() => '', type) as unknown as Record<string, unknown>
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
  return Object.keys(record).length === 0
}

/** Copies the fields of `source` that differ from `defaults` (empty lists and maps count as equal). */
export function copyChanged(target: NodeChanges, source: NodeChanges, defaults: Record<string, unknown>): void {
  const out = target as Record<string, unknown>
  const record = source as Record<string, unknown>
  // A plain loop: this runs for every field of every node of a document.
  for (const key in record) {
    const value = record[key]
    if (value === undefined) continue
    const fallback = defaults[key]
    if (key in defaults && (value === fallback || (isEmpty(value) && isEmpty(fallback)))) continue
    out[key] = value
  }
}

/** A node as its id, type, tree fields and the fields that differ from a new node of its type. */
export function sparseNode(node: SceneNode): NodeChanges {
  const sparse: NodeChanges = { id: node.id, type: node.type, parentId: node.parentId, childIds: node.childIds }
  copyChanged(sparse, node, defaultFields(node.type))
  return sparse
}

/** A full node record again from its sparse form. */
export function nodeFromSparse(sparse: NodeChanges): SceneNode {
  const type = (sparse.type ?? 'RECTANGLE') as SceneNodeType
  return createSceneNode(() => sparse.id ?? '', type, sparse)
}
