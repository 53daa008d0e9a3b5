// Removing subtrees so that one step can put them back: each remembers its parent and index.
import { restoreSubtree, snapshotSubtree, type SubtreeSnapshot } from '../../graph/copying/subtree-snapshot'
import type { SceneGraph } from '../../graph/tree/scene-graph'

export interface RemovedSubtree {
  id: string
  parentId: string
  /** The position among the parent's children before removal; -1 when unknown. */
  index: number
  subtree: SubtreeSnapshot
}

export function recordRemoval(graph: SceneGraph, id: string, fallbackParentId: string): RemovedSubtree {
  const node = graph.getNode(id)
  const parentId = node?.parentId ?? fallbackParentId
  return { id, parentId, index: graph.getNode(parentId)?.childIds.indexOf(id) ?? -1, subtree: snapshotSubtree(graph, id) }
}

/** Puts every removed subtree back at its index, lowest index first within each parent. */
export function restoreRemoved(graph: SceneGraph, removed: readonly RemovedSubtree[]): void {
  for (const entry of [...removed].sort((a, b) => a.index - b.index)) {
    restoreSubtree(graph, entry.subtree, entry.index < 0 ? Number.MAX_SAFE_INTEGER : entry.index)
  }
}

export function parentsOf(removed: readonly RemovedSubtree[]): string[] {
  return [...new Set(removed.map((entry) => entry.parentId))]
}
