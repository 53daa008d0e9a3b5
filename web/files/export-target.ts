import type { ExportTarget } from '../model/graph/extraction/extraction-types'
import { pageOfNode } from '../model/graph/extraction/extract-subgraph'
import type { SceneGraph } from '../model/graph/tree/scene-graph'
import { populateFigPages } from './fig/populate-fig-pages'

export const SINGLE_PAGE_EXPORT_MESSAGE = 'Export selection must stay on a single page'
export const NOTHING_TO_EXPORT_MESSAGE = 'Nothing to export'

/** The page an exporter draws and its nodes in order. */
export interface ResolvedExportTarget {
  pageId: string
  nodeIds: string[]
}

function topLevelOf(graph: SceneGraph, pageId: string): ResolvedExportTarget {
  // A page of a large opened file may not be built until shown.
  populateFigPages(graph, [pageId])
  return { pageId, nodeIds: [...(graph.getNode(pageId)?.childIds ?? [])] }
}

function selectionOf(graph: SceneGraph, nodeIds: readonly string[]): ResolvedExportTarget | undefined {
  const first = nodeIds[0]
  const pageId = first === undefined ? null : pageOfNode(graph, first)
  if (pageId === null) return undefined
  if (nodeIds.some((id) => pageOfNode(graph, id) !== pageId)) throw new Error(SINGLE_PAGE_EXPORT_MESSAGE)
  return { pageId, nodeIds: [...nodeIds] }
}

/**
 * What a target covers: the first page for the document, a page's top-level nodes, or nodes that
 * all lie on one page (else an error); nothing when the target names nothing that exists.
 */
export function resolveExportTarget(context: { graph: SceneGraph; target: ExportTarget }): ResolvedExportTarget | undefined {
  const { graph, target } = context
  switch (target.scope) {
    case 'document': {
      const page = graph.getPages()[0]
      return page ? topLevelOf(graph, page.id) : undefined
    }
    case 'page':
      return graph.getNode(target.pageId)?.type === 'CANVAS' ? topLevelOf(graph, target.pageId) : undefined
    case 'selection':
      return Array.isArray(target.nodeIds) ? selectionOf(graph, target.nodeIds) : undefined
    case 'node':
      return selectionOf(graph, [target.nodeId])
    default:
      return undefined
  }
}
