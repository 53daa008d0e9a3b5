import { copyNodeFields } from '../../../model/graph/copy-node'
import type { SceneGraph } from '../../../model/graph/scene-graph'

/**
 * Gives an empty instance copies of a source node's subtree. Each copy shares its source's field
 * values, points at the node it copies through `componentId` and starts with a fresh source record.
 * Returns the ids of the copies.
 */
export function copyComponentContent(graph: SceneGraph, instanceId: string, sourceId: string): string[] {
  const created: string[] = []
  const stack: [sourceChildId: string, parentId: string][] = []
  const pushChildren = (fromId: string, toId: string) => {
    const childIds = graph.getNode(fromId)?.childIds ?? []
    for (let i = childIds.length - 1; i >= 0; i--) stack.push([childIds[i]!, toId])
  }
  pushChildren(sourceId, instanceId)
  while (stack.length > 0) {
    const [childId, parentId] = stack.pop()!
    const child = graph.getNode(childId)
    // A subtree that contains the instance itself would copy forever.
    if (!child || childId === instanceId) continue
    const copy = graph.createNode(child.type, parentId, copyNodeFields(child, child.id, 'fig-import'))
    created.push(copy.id)
    pushChildren(child.id, copy.id)
  }
  return created
}
