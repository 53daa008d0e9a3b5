import type { SceneGraph } from '../../graph/tree/scene-graph'

/** The node ids a tracked mutation touched. */
export interface MutationImpact {
  changedNodeIds: Set<string>
  previousParentIds: Set<string>
  currentParentIds: Set<string>
  createdNodeIds: Set<string>
  deletedNodeIds: Set<string>
}

export function emptyMutationImpact(): MutationImpact {
  return {
    changedNodeIds: new Set(),
    previousParentIds: new Set(),
    currentParentIds: new Set(),
    createdNodeIds: new Set(),
    deletedNodeIds: new Set(),
  }
}

/**
 * Runs an asynchronous action while recording the graph's committed node events (previews are left out).
 * Events of other tasks that run while the action waits are recorded too; that only causes extra layout.
 */
export async function trackGraphImpact<T>(graph: SceneGraph, action: () => Promise<T> | T): Promise<{ result: T; impact: MutationImpact }> {
  const impact = emptyMutationImpact()
  const off = graph.onNodeEvents({
    created: (node) => {
      impact.createdNodeIds.add(node.id)
      impact.changedNodeIds.add(node.id)
      if (node.parentId !== null) impact.currentParentIds.add(node.parentId)
    },
    updated: (id) => void impact.changedNodeIds.add(id),
    deleted: (id, parentId) => {
      if (parentId !== null) impact.previousParentIds.add(parentId)
      impact.deletedNodeIds.add(id)
      impact.changedNodeIds.add(id)
    },
    reparented: (id, oldParentId, newParentId) => {
      impact.changedNodeIds.add(id)
      if (oldParentId !== null) impact.previousParentIds.add(oldParentId)
      impact.currentParentIds.add(newParentId)
    },
    reordered: (id, parentId, _index, oldParentId) => {
      impact.changedNodeIds.add(id)
      if (oldParentId !== null && oldParentId !== parentId) impact.previousParentIds.add(oldParentId)
      impact.currentParentIds.add(parentId)
    },
  })
  try {
    const result = await action()
    return { result, impact }
  } finally {
    off()
  }
}

/** Changed, then previous parents, then current parents; each id once, at its first occurrence. */
export function impactedNodeIds(impact: MutationImpact): string[] {
  return [...new Set([...impact.changedNodeIds, ...impact.previousParentIds, ...impact.currentParentIds])]
}
