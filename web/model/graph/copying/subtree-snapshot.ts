import type { SceneNode } from '../nodes/node-types'
import type { SceneGraph } from '../tree/scene-graph'
import { deepCopy } from './deep-copy'

/** Copies of a subtree's records, parent before children, able to put the subtree back under its old ids. */
export type SubtreeSnapshot = readonly SceneNode[]

export function snapshotSubtree(graph: SceneGraph, rootId: string): SubtreeSnapshot {
  const root = graph.getNode(rootId)
  if (!root) return []
  return [root, ...graph.flattenTree(rootId).map((entry) => entry.node)].map((node) => deepCopy(node))
}

/** Recreates the subtree under its old ids and puts its top node at `index` among its parent's children. */
export function restoreSubtree(graph: SceneGraph, snapshot: SubtreeSnapshot, index: number): void {
  const [top] = snapshot
  if (!top || top.parentId === null || !graph.getNode(top.parentId)) return
  for (const record of snapshot) graph.registerNode(deepCopy(record), record.parentId)
  graph.insertChildAt(top.id, top.parentId, index)
}
