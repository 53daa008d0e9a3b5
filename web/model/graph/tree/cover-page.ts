import type { SceneNode } from '../nodes/node-types'
import type { SceneGraph } from './scene-graph'

/** The page named "cover" (trimmed, any case), else the first whose name contains "cover". */
export function findCoverPage(graph: SceneGraph): SceneNode | undefined {
  const pages = graph.getPages()
  const name = (page: SceneNode) => page.name.trim().toLowerCase()
  return pages.find((page) => name(page) === 'cover') ?? pages.find((page) => name(page).includes('cover'))
}
