// The publish dialog's list of changes: what a first publish offers, the search, and the header
// checkbox over the changes shown.
import { assignAssetKeys } from '../../../files/libraries/asset-keys'
import type { LibraryChange } from '../../../files/libraries/manifest-diff'
import type { SceneNode } from '../../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../../model/graph/tree/scene-graph'

export type PublishChange = Pick<LibraryChange, 'kind' | 'asset'>

/** Before the first publish every publishable component is new; each gets its key first. */
export function firstPublishChanges(graph: SceneGraph): PublishChange[] {
  return assignAssetKeys(graph).map((id) => {
    const node = graph.getNode(id) as SceneNode
    return {
      kind: 'added',
      asset: { key: node.componentKey ?? node.id, name: node.name, description: '', type: node.type === 'COMPONENT_SET' ? 'COMPONENT_SET' : 'COMPONENT', sourceNodeId: node.id, contentHash: '' },
    }
  })
}

export function shownChanges(changes: readonly PublishChange[], query: string): PublishChange[] {
  const needle = query.trim().toLowerCase()
  return needle === '' ? [...changes] : changes.filter((change) => change.asset.name.toLowerCase().includes(needle))
}

export function headerState(shown: readonly PublishChange[], selected: ReadonlySet<string>): boolean | 'indeterminate' {
  const count = shown.filter((change) => selected.has(change.asset.key)).length
  if (count === 0) return false
  return count === shown.length ? true : 'indeterminate'
}

/** Selects or deselects every shown change; hidden ones keep their state. */
export function toggleShown(shown: readonly PublishChange[], selected: ReadonlySet<string>, select: boolean): Set<string> {
  const next = new Set(selected)
  for (const change of shown) {
    if (select) next.add(change.asset.key)
    else next.delete(change.asset.key)
  }
  return next
}
