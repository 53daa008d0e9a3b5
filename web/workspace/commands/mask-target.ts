// Which node Use as mask acts on, and the flip of its mask flag as one step.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { EditorStore } from '../../model/editor/store/editor-store'

/** Among selected siblings the lowest in the stack masks the ones above it; otherwise the first selected. */
export function maskTarget(store: EditorStore): SceneNode | null {
  const ids = [...store.state.selectedIds]
  const nodes = ids.flatMap((id) => store.graph.getNode(id) ?? [])
  if (nodes.length === 0) return null
  if (nodes.length === 1) return nodes[0]!
  const parentId = nodes[0]!.parentId
  const parent = parentId ? store.graph.getNode(parentId) : undefined
  if (!parent || nodes.some((node) => node.parentId !== parentId)) return nodes[0]!
  const lowest = parent.childIds.find((id) => store.state.selectedIds.has(id))
  return (lowest && store.graph.getNode(lowest)) || nodes[0]!
}

export function toggleMask(store: EditorStore): void {
  const target = maskTarget(store)
  if (!target) return
  const label = target.isMask ? 'Remove mask' : 'Use as mask'
  store.updateNodeWithUndo(target.id, { isMask: !target.isMask }, label)
}
