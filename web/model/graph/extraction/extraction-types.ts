import type { SceneGraph } from '../tree/scene-graph'

/** What an export or a file write covers. */
export type ExportTarget =
  | { scope: 'document' }
  | { scope: 'page'; pageId: string }
  | { scope: 'selection'; nodeIds: string[] }
  | { scope: 'node'; nodeId: string }

export type ExportScope = ExportTarget['scope']

/** A part of a document copied into a graph of its own. */
export interface ExtractedSubgraph {
  graph: SceneGraph
  /** The page the content belongs to, or null. */
  pageId: string | null
  /** The top-level nodes to export, in order. */
  nodeIds: string[]
}
