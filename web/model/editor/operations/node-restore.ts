// Putting nodes back under the same ids and at the same places, for the structure operations' undo.
import { deepCopy } from '../../graph/copying/deep-copy'
import type { NodeChanges, SceneNode } from '../../graph/nodes/node-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'

/** Recreates one node from its copy under the parent: the same id and fields, no children. */
export function recreateNode(graph: SceneGraph, copy: SceneNode, parentId: string | null): SceneNode {
  return graph.createNodeWithId(copy.id, copy.type, parentId, { ...deepCopy(copy), childIds: [] } as unknown as NodeChanges)
}

/**
 * Puts each node back at its recorded index in the parent, lowest index first, so that all of them
 * regain their former places among the siblings that stayed.
 */
export function restoreIndices(graph: SceneGraph, parentId: string, entries: readonly { id: string; index: number }[]): void {
  for (const { id, index } of [...entries].sort((a, b) => a.index - b.index)) {
    if (index >= 0) graph.reorderChild(id, parentId, index)
  }
}
