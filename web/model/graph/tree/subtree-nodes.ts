// The nodes under some roots as one list, for scans that read every node of a page.
import type { SceneNode } from '../nodes/node-types'
import type { SceneGraph } from './scene-graph'

/**
 * The roots and their descendants, depth first in child order, each node once and none already in `seen`.
 * Iterative: deep documents must not overflow the call stack.
 */
export function subtreeNodes(graph: SceneGraph, rootIds: readonly string[], seen = new Set<string>()): SceneNode[] {
  const nodes: SceneNode[] = []
  const stack = [...rootIds].reverse()
  while (stack.length > 0) {
    const id = stack.pop()!
    const node = graph.getNode(id)
    if (!node || seen.has(id)) continue
    seen.add(id)
    nodes.push(node)
    for (let i = node.childIds.length - 1; i >= 0; i--) stack.push(node.childIds[i]!)
  }
  return nodes
}
