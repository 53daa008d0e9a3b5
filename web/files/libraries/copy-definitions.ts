// Copies component definitions, with every component their instances use, from one graph into
// another under new ids: publishing copies them out of a document, materialising copies them back.
import { copyNodeFields } from '../../model/graph/copying/copy-node'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'

export const isDefinition = (node: SceneNode | undefined): node is SceneNode => node?.type === 'COMPONENT' || node?.type === 'COMPONENT_SET'

/** The roots and everything reachable through children and `componentId` (a variant brings its whole set). */
export function definitionClosure(graph: SceneGraph, rootIds: readonly string[]): Set<string> {
  const closure = new Set<string>()
  const stack = [...rootIds]
  while (stack.length > 0) {
    const node = graph.getNode(stack.pop() as string)
    if (!node || closure.has(node.id)) continue
    closure.add(node.id)
    stack.push(...node.childIds)
    if (node.componentId) {
      const component = graph.getNode(node.componentId)
      const set = component?.parentId ? graph.getNode(component.parentId) : undefined
      stack.push(set?.type === 'COMPONENT_SET' ? set.id : node.componentId)
    }
  }
  return closure
}

function copySubtree(source: SceneGraph, node: SceneNode, target: SceneGraph, parentId: string, copies: Map<string, string>): void {
  const fields = copyNodeFields(node, node.componentId)
  delete fields.source
  const copy = target.createNode(node.type, parentId, fields)
  copies.set(node.id, copy.id)
  for (const child of source.getChildren(node.id)) copySubtree(source, child, target, copy.id, copies)
}

/**
 * Copies the closure's top nodes with their subtrees under `pageId` of the target, points copied
 * instances at the copied components and copies the images their fills use. Answers source id →
 * copy id for every copied node, and the copied top nodes in order.
 */
export function copyClosure(source: SceneGraph, closure: ReadonlySet<string>, target: SceneGraph, pageId: string): { copies: Map<string, string>; topIds: string[] } {
  const copies = new Map<string, string>()
  const topIds: string[] = []
  for (const id of closure) {
    const node = source.getNode(id) as SceneNode
    if (closure.has(node.parentId ?? '')) continue
    copySubtree(source, node, target, pageId, copies)
    topIds.push(copies.get(id) as string)
  }
  for (const to of copies.values()) {
    const copy = target.getNode(to) as SceneNode
    if (copy.componentId && copies.has(copy.componentId)) target.updateNode(to, { componentId: copies.get(copy.componentId) as string })
  }
  for (const id of closure) {
    for (const fill of source.getNode(id)?.fills ?? []) {
      const bytes = fill.type === 'IMAGE' && fill.imageHash ? source.images.get(fill.imageHash) : undefined
      if (bytes && fill.imageHash) target.images.insert(fill.imageHash, bytes)
    }
  }
  return { copies, topIds }
}
