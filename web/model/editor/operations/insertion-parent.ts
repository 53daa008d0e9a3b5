// Which node receives new top-level content (pasted nodes, placed images and files).
import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { EditorState } from '../editor-state'

const RECEIVING_TYPES: ReadonlySet<string> = new Set(['FRAME', 'GROUP', 'BOOLEAN_OPERATION', 'SECTION', 'COMPONENT', 'COMPONENT_SET'])

/**
 * The parent of the outermost instance at or above the node, else the node: an instance's children are its
 * component's, and files store none of them, so content put into one would be lost on saving.
 */
function outsideInstances(graph: SceneGraph, id: string): string {
  let target = id
  const seen = new Set<string>()
  for (let node = graph.getNode(id); node && !seen.has(node.id); node = graph.getNode(node.parentId ?? '')) {
    seen.add(node.id)
    if (node.type === 'INSTANCE' && node.parentId !== null) target = node.parentId
  }
  return target
}

/**
 * The entered container; else the one selected container, or the one selected node's parent; else the current
 * page. A selected container that is one of the nodes being inserted (a copy pasted over its original) gets them
 * beside it, as its parent's.
 */
export function getInsertionParentId(
  graph: SceneGraph,
  state: Pick<EditorState, 'enteredContainerId' | 'selectedIds' | 'currentPageId'>,
  insertedIds: ReadonlySet<string> = new Set(),
): string {
  if (state.enteredContainerId) return outsideInstances(graph, state.enteredContainerId)
  if (state.selectedIds.size === 1) {
    const node = graph.getNode([...state.selectedIds][0] as string)
    if (node) return outsideInstances(graph, RECEIVING_TYPES.has(node.type) && !insertedIds.has(node.id) ? node.id : (node.parentId ?? state.currentPageId))
  }
  return state.currentPageId
}
