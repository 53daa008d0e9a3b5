import type { SceneNode } from '../nodes/node-types'
import type { SceneGraph } from './scene-graph'

/** Of pages in order, the one named "cover" (trimmed, any case), else the first whose name contains "cover". */
export function coverPageOf<T extends { name: string }>(pages: readonly T[]): T | undefined {
  const name = (page: T) => page.name.trim().toLowerCase()
  return pages.find((page) => name(page) === 'cover') ?? pages.find((page) => name(page).includes('cover'))
}

/** The document's cover page, among the pages users see. */
export function findCoverPage(graph: SceneGraph): SceneNode | undefined {
  return coverPageOf(graph.getPages())
}
