import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { getLazyFigImport } from './lazy-fig-import'
import { materializeFigImport } from './materialize/materialize-fig-import'

/** Builds the given pages of a lazily imported .fig document; true when anything was built. */
export function populateFigPages(graph: SceneGraph, pageIds: string[]): boolean {
  const record = getLazyFigImport(graph)
  if (!record) return false
  const pending = [...new Set(pageIds)].filter((id) => id && !record.populatedRootIds.has(id))
  if (pending.length === 0) return false
  graph.preserveSourceMetadataDuring(() =>
    materializeFigImport(graph, record.changeMap, record.guidToNodeId, record.blobs, pending),
  )
  for (const id of pending) record.populatedRootIds.add(id)
  return true
}

/** Builds every page not built yet (before a changed document is written); true when anything was built. */
export function populateAllFigPages(graph: SceneGraph): boolean {
  const record = getLazyFigImport(graph)
  if (!record) return false
  const pages = graph.getPages(true)
  if (pages.every((page) => record.populatedRootIds.has(page.id))) return false
  graph.preserveSourceMetadataDuring(() => materializeFigImport(graph, record.changeMap, record.guidToNodeId, record.blobs))
  for (const page of pages) record.populatedRootIds.add(page.id)
  return true
}
