import type { SceneGraph } from '../../../model/graph/tree/scene-graph'
import type { NodeChange } from '../kiwi-records'
import { guidText, list, rec } from '../import/kiwi-values'

const MAX_CHAIN = 20

export interface PathContext {
  graph: SceneGraph
  changeMap: Map<string, NodeChange>
  guidToNodeId: Map<string, string>
  /** Override keys (GUID text) to the GUID of the change that carries them. */
  overrideKeys: Map<string, string>
}

export function overrideKeyMap(changeMap: Map<string, NodeChange>): Map<string, string> {
  const keys = new Map<string, string>()
  for (const [guid, change] of changeMap) {
    const key = guidText(change.overrideKey)
    if (key && !keys.has(key)) keys.set(key, guid)
  }
  return keys
}

/** The node id a GUID of an override path stands for: its own node, else its symbol's. */
export function nodeIdForGuid(context: PathContext, guid: string): string | undefined {
  const changeGuid = context.guidToNodeId.has(guid) ? guid : (context.overrideKeys.get(guid) ?? guid)
  const own = context.guidToNodeId.get(changeGuid)
  if (own) return own
  const symbol = guidText(rec(context.changeMap.get(changeGuid)?.symbolData)?.symbolID)
  return symbol ? context.guidToNodeId.get(symbol) : undefined
}

/** Whether `target` is the node itself or a node it was copied from, however many copies back. */
function copiesOf(graph: SceneGraph, nodeId: string, target: string): boolean {
  let current: string | null | undefined = nodeId
  for (let steps = 0; current && steps <= MAX_CHAIN; steps++) {
    if (current === target) return true
    current = graph.getNode(current)?.componentId
  }
  return false
}

function findBelow(graph: SceneGraph, fromId: string, target: string): string | undefined {
  const queue = [...(graph.getNode(fromId)?.childIds ?? [])]
  for (let i = 0; i < queue.length; i++) {
    const id = queue[i]!
    if (copiesOf(graph, id, target)) return id
    queue.push(...(graph.getNode(id)?.childIds ?? []))
  }
  return undefined
}

/**
 * The node inside an instance that a GUID path names, walking the copies made for the instance (and
 * for instances nested in it); nothing when the path does not resolve.
 */
export function resolveOverridePath(context: PathContext, instanceId: string, guidPath: unknown): string | undefined {
  const guids = list(rec(guidPath)?.guids).map(guidText)
  if (guids.length === 0 || guids.some((guid) => guid === null)) return undefined
  let current = instanceId
  for (const guid of guids as string[]) {
    const target = nodeIdForGuid(context, guid)
    if (!target) return undefined
    let next = findBelow(context.graph, current, target)
    // A wrapper with one child: look again one level down.
    while (!next) {
      const childIds: string[] = context.graph.getNode(current)?.childIds ?? []
      if (childIds.length !== 1) return undefined
      current = childIds[0]!
      next = findBelow(context.graph, current, target)
    }
    current = next
  }
  return current
}
