// The update groups the library manager shows, and the priority that prefers a library.
import type { UpdateGroup } from '../../../files/libraries/update-groups'
import { pageOfNode } from '../../../model/graph/extraction/extract-subgraph'
import type { SceneGraph } from '../../../model/graph/tree/scene-graph'

/** All groups, or each group cut down to its instances on the current page, empty ones dropped. */
export function visibleUpdateGroups(groups: readonly UpdateGroup[], graph: SceneGraph, currentPageId: string, allPages: boolean): UpdateGroup[] {
  if (allPages) return [...groups]
  const visible: UpdateGroup[] = []
  for (const group of groups) {
    const instanceIds = group.instanceIds.filter((id) => pageOfNode(graph, id) === currentPageId)
    if (instanceIds.length > 0) visible.push({ ...group, instanceIds, currentPageCount: instanceIds.length })
  }
  return visible
}

/** One above the largest priority of the listed libraries (never below 0). */
export function preferredPriority(libraryIds: readonly string[], priorities: ReadonlyMap<string, number>): number {
  let highest = 0
  for (const id of libraryIds) {
    const value = priorities.get(id)
    if (value !== undefined && Number.isFinite(value)) highest = Math.max(highest, value)
  }
  return highest + 1
}
