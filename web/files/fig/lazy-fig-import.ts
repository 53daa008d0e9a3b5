import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { EncodedChanges } from './encoded-changes'
import { guidToText, type NodeChange } from './kiwi-records'

/**
 * A record a page's plan names: its GUID text, or its place in the file's node list when it is
 * still held as stored (`encoded`); its GUID is then read with the record, when its page is built.
 */
export type PlanEntry = string | number

/** What a graph keeps of its .fig file so that pages not yet shown can be built later. */
export interface LazyFigImport {
  changeMap: Map<string, NodeChange>
  guidToNodeId: Map<string, string>
  blobs: Uint8Array[]
  populatedRootIds: Set<string>
  /**
   * Pages whose nodes are not built yet, by page node id: the records of their nodes in the order
   * they are built (depth first, parents before children, siblings in order).
   */
  pagePlans: Map<string, PlanEntry[]>
  /**
   * The changes the plans name that `changeMap` does not hold already (a decode worker's record may
   * hold more of the document's); dropped once built.
   */
  pageChanges: Map<string, NodeChange>
  /** The file's records that plans name by place, read when their page is built (`plannedChange`). */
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
 * Whether a record read from the file is kept for its children to find as their parent's: what a
 * child reads of its parent's record is whether it stacks its children. Most records are leaves, and
 * letting them go at once spares the collector carrying them until the page is built.
 */
function keptForChildren(change: NodeChange): boolean {
  return !LEAF_TYPES.has(change.type) || change.stackMode === 'HORIZONTAL' || change.stackMode === 'VERTICAL'
}

/** The change a lazily built page's plan names, or a parent's by its GUID text. */
export function plannedChange(record: LazyFigImport, entry: PlanEntry): NodeChange | undefined {
  if (typeof entry === 'string') return record.pageChanges.get(entry) ?? record.changeMap.get(entry)
  const decoded = record.encoded?.read(entry)
  const guid = decoded && keptForChildren(decoded) ? guidToText(decoded.guid) : null
  if (guid) record.pageChanges.set(guid, decoded!)
  return decoded
}

/** Names every record still held as stored by its GUID text, its change decoded into `pageChanges`. */
export function decodeStoredChanges(record: LazyFigImport): void {
  const { encoded } = record
  if (!encoded) return
  for (const [pageId, plan] of record.pagePlans) {
    const named = plan.flatMap((entry) => {
      if (typeof entry === 'string') return [entry]
      const change = encoded.read(entry)
      const guid = guidToText(change.guid)
      if (!guid) return []
      record.pageChanges.set(guid, change)
      return [guid]
    })
    record.pagePlans.set(pageId, named)
  }
  record.encoded = undefined
}
