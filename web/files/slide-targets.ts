// What a PPTX export makes slides of: as any export target, except that the whole document gives the top-level
// nodes of every page, one slide each.
import type { ExportTarget } from '../model/graph/extraction/extraction-types'
import type { SceneGraph } from '../model/graph/tree/scene-graph'
import { resolveExportTarget, type ResolvedExportTarget } from './export-target'
import { populateAllFigPages } from './fig/populate-fig-pages'

export function resolveSlideTargets(context: { graph: SceneGraph; target: ExportTarget }): ResolvedExportTarget | undefined {
  if (context.target.scope !== 'document') return resolveExportTarget(context)
  // Pages of a large opened file may not be built until shown.
  populateAllFigPages(context.graph)
  const pages = context.graph.getPages()
  const first = pages[0]
  return first ? { pageId: first.id, nodeIds: pages.flatMap((page) => page.childIds) } : undefined
}
