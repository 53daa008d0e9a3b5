import type { SceneNode } from '../nodes/node-types'
import type { SceneGraph } from '../tree/scene-graph'

/**
 * The main component at the end of a chain of `componentId` links: a nested instance copy names
 * its component-side instance, which names the component. None when the chain ends elsewhere or
 * comes round on itself.
 */
export function resolveMainComponent(graph: SceneGraph, node: SceneNode): SceneNode | undefined {
  const seen = new Set<string>()
  let current: SceneNode | undefined = node
  while (current?.type === 'INSTANCE' && current.componentId && !seen.has(current.id)) {
    seen.add(current.id)
    current = graph.getNode(current.componentId)
  }
  return current?.type === 'COMPONENT' ? current : undefined
}

/** The components among the node itself and its ancestors. */
function enclosingComponents(graph: SceneGraph, nodeId: string): Set<string> {
  const found = new Set<string>()
  const seen = new Set<string>()
  for (let id: string | null = nodeId; id !== null && !seen.has(id); ) {
    seen.add(id)
    const node = graph.getNode(id)
    if (node?.type === 'COMPONENT') found.add(id)
    id = node?.parentId ?? null
  }
  return found
}

/** The components whose instances appear anywhere in the component's subtree. */
function componentsUsedBy(graph: SceneGraph, componentId: string): Set<string> {
  const used = new Set<string>()
  const stack = [...(graph.getNode(componentId)?.childIds ?? [])]
  const seen = new Set<string>()
  while (stack.length > 0) {
    const id = stack.pop() as string
    const node = graph.getNode(id)
    if (!node || seen.has(id)) continue
    seen.add(id)
    if (node.type === 'INSTANCE') {
      const main = resolveMainComponent(graph, node)
      if (main) used.add(main.id)
    }
    stack.push(...node.childIds)
  }
  return used
}

/**
 * True when an instance of the component placed under `parentId` would put a component inside
 * itself: the parent lies in that component, or in a component that the component uses, directly
 * or through nested instances. Such an instance would be copied into itself on every sync.
 */
export function wouldNestComponentInItself(graph: SceneGraph, componentId: string, parentId: string): boolean {
  const hosts = enclosingComponents(graph, parentId)
  if (hosts.size === 0) return false
  const seen = new Set<string>()
  const queue = [componentId]
  while (queue.length > 0) {
    const id = queue.pop() as string
    if (hosts.has(id)) return true
    if (seen.has(id)) continue
    seen.add(id)
    queue.push(...componentsUsedBy(graph, id))
  }
  return false
}
