import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { EncodedChanges } from './encoded-changes'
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
  /** More of those changes, still as the file stored them, read when their page is built (`plannedChange`). */
  encoded?: EncodedChanges
  /** Pages with plans that are built before the document is shown (`openedPagesSteps`); empty once built. */
  openPageIds: string[]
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

/** Record types that never hold children. */
const LEAF_TYPES: ReadonlySet<unknown> = new Set(['RECTANGLE', 'ROUNDED_RECTANGLE', 'ELLIPSE', 'LINE', 'STAR', 'REGULAR_POLYGON', 'VECTOR', 'TEXT'])

/**
 * The change a lazily built page's plan names. A record read from the file is kept for its children
 * to find as their parent's, unless its type holds none: most records are leaves, and letting them go
 * at once spares the collector carrying them until the page is built.
 */
export function plannedChange(record: LazyFigImport, guid: string): NodeChange | undefined {
  const known = record.pageChanges.get(guid) ?? record.changeMap.get(guid)
  if (known || !record.encoded) return known
  const decoded = record.encoded.read(guid)
  if (decoded && !LEAF_TYPES.has(decoded.type)) record.pageChanges.set(guid, decoded)
  return decoded
}

/** Moves every change still held as stored into `pageChanges`, decoded. */
export function decodeStoredChanges(record: LazyFigImport): void {
  for (const [guid, change] of record.encoded?.takeAll() ?? []) record.pageChanges.set(guid, change)
  record.encoded = undefined
}
