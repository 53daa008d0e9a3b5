import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { NodeChanges } from '../../graph/nodes/node-types'
import { measureWith } from '../node-updates/node-updates'
import type { LayoutAdapter } from '../services/layout-adapter'
import { fitOverriddenTexts } from './fit-overridden-texts'

export interface ComponentSyncDeps {
  getGraph(): SceneGraph
  syncInstances(graph: SceneGraph, componentId: string): ReadonlyMap<string, NodeChanges>
  layout: LayoutAdapter
  requestRender(): void
  reportError(message: string, error: unknown): void
}

/** The nearest node of type COMPONENT at or above the node, if any. */
export function enclosingComponentId(graph: SceneGraph, id: string): string | null {
  const seen = new Set<string>()
  for (let node = graph.getNode(id); node && !seen.has(node.id); node = node.parentId === null ? undefined : graph.getNode(node.parentId)) {
    if (node.type === 'COMPONENT') return node.id
    seen.add(node.id)
  }
  return null
}

/**
 * Copies changes made inside main components to their instances, once per microtask and per
 * component, however many changes one run of editor code made. Changes the synchronisation itself
 * causes are ignored, which ends the chain. A component whose synchronisation fails is reported and
 * the others still go through.
 */
export function createComponentSync(deps: ComponentSyncDeps): (id: string) => void {
  let pending: { graph: SceneGraph; ids: Set<string> } | null = null
  let flushing = false
  const measure = measureWith(deps)

  const flush = (): void => {
    const batch = pending
    pending = null
    if (!batch) return
    flushing = true
    try {
      const { graph, ids } = batch
      const components = new Set<string>()
      for (const id of ids) {
        const componentId = enclosingComponentId(graph, id)
        if (componentId !== null) components.add(componentId)
      }
      let synced = 0
      for (const componentId of components) {
        try {
          fitOverriddenTexts(graph, deps.syncInstances(graph, componentId), measure)
          synced += 1
        } catch (error) {
          deps.reportError(`Synchronising the instances of ${componentId} failed:`, error)
        }
      }
      if (synced > 0) {
        deps.layout.computeAllLayouts(graph)
        deps.requestRender()
      }
    } finally {
      flushing = false
    }
  }

  return (id) => {
    if (flushing) return
    const graph = deps.getGraph()
    // Ids waiting for a graph that has since been replaced no longer mean anything.
    if (pending && pending.graph !== graph) pending = null
    if (pending) {
      pending.ids.add(id)
      return
    }
    pending = { graph, ids: new Set([id]) }
    queueMicrotask(flush)
  }
}
