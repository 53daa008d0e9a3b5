import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { NodeChange } from './kiwi-records'

/** What a graph keeps of its .fig file so that pages not yet shown can be built later. */
export interface LazyFigImport {
  changeMap: Map<string, NodeChange>
  guidToNodeId: Map<string, string>
  blobs: Uint8Array[]
  populatedRootIds: Set<string>
  /**
   * Pages whose nodes are not built yet, by page node id: the GUID texts of their nodes in the
   * order they are built (depth first, parents before children, siblings in order).
   */
  pagePlans: Map<string, string[]>
  /** The changes the plans name that `changeMap` does not hold already; dropped once built. */
  pageChanges: Map<string, NodeChange>
}

// Kept beside the graph, not on it, so that it goes away with the graph.
const records = new WeakMap<SceneGraph, LazyFigImport>()

export function registerLazyFigImport(graph: SceneGraph, record: LazyFigImport): void {
  records.set(graph, record)
}

export function getLazyFigImport(graph: SceneGraph): LazyFigImport | undefined {
  return records.get(graph)
}

export function forgetLazyFigImport(graph: SceneGraph): void {
  records.delete(graph)
}

/** The change a lazily built page's plan names. */
export function plannedChange(record: LazyFigImport, guid: string): NodeChange | undefined {
  return record.pageChanges.get(guid) ?? record.changeMap.get(guid)
}
