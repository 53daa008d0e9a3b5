// What a PPTX export makes slides of: as any export target, except that the whole document gives the top-level
// nodes of every page, one slide each.
import type { ExportTarget } from '../model/graph/extraction/extraction-types'
import type { SceneGraph } from '../model/graph/tree/scene-graph'
import { resolveExportTarget, type ResolvedExportTarget } from './export-target'

export function resolveSlideTargets(context: { graph: SceneGraph; target: ExportTarget }): ResolvedExportTarget | undefined {
  if (context.target.scope !== 'document') return resolveExportTarget(context)
  const pages = context.graph.getPages()
  const first = pages[0]
  return first ? { pageId: first.id, nodeIds: pages.flatMap((page) => page.childIds) } : undefined
}
