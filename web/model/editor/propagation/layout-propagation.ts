import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { LayoutAdapter } from '../services/layout-adapter'
import { impactedNodeIds, trackGraphImpact } from '../undo/mutation-impact'

export interface LayoutPropagation {
  /** Lays out the node's subtree, then every auto-layout ancestor, nearest first. */
  runLayoutForNode(id: string): void
  /** The same on a given graph, for undo entries that act on the graph they were recorded on. */
  layoutNodeIn(graph: SceneGraph, id: string): void
  runMutationWithLayout<T>(action: () => Promise<T> | T, fallbackRootId?: string, afterAction?: (result: T) => Promise<void> | void): Promise<T>
}

/** Of the ids that still exist, those without an ancestor among them: laying these out covers the rest. */
export function topmostExisting(graph: SceneGraph, ids: readonly string[]): string[] {
  const present = new Set(ids.filter((id) => graph.getNode(id)))
  return [...present].filter((id) => {
    const seen = new Set([id])
    for (let parent = graph.getNode(id)?.parentId ?? null; parent !== null && !seen.has(parent); parent = graph.getNode(parent)?.parentId ?? null) {
      if (present.has(parent)) return false
      seen.add(parent)
    }
    return true
  })
}

export function createLayoutPropagation(getGraph: () => SceneGraph, layout: LayoutAdapter): LayoutPropagation {
  const layoutNodeIn = (graph: SceneGraph, id: string): void => {
    const node = graph.getNode(id)
    if (!node) return
    layout.computeAllLayouts(graph, id)
    const seen = new Set([id])
    for (let parentId = node.parentId; parentId !== null && !seen.has(parentId); ) {
      seen.add(parentId)
      const parent = graph.getNode(parentId)
      if (!parent) break
      if (parent.layoutMode !== 'NONE') layout.computeNodeLayout(graph, parentId)
      parentId = parent.parentId
    }
  }

  return {
    layoutNodeIn,
    runLayoutForNode: (id) => layoutNodeIn(getGraph(), id),
    async runMutationWithLayout(action, fallbackRootId, afterAction) {
      const graph = getGraph()
      const { result, impact } = await trackGraphImpact(graph, action)
      if (afterAction) await afterAction(result)
      const roots = topmostExisting(graph, impactedNodeIds(impact))
      if (roots.length > 0) roots.forEach((id) => layoutNodeIn(graph, id))
      else if (fallbackRootId !== undefined) layout.computeAllLayouts(graph, fallbackRootId)
      return result
    },
  }
}
