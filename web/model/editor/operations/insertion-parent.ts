// Which node receives new top-level content (pasted nodes, placed images and files).
import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { EditorState } from '../editor-state'

const RECEIVING_TYPES: ReadonlySet<string> = new Set(['FRAME', 'GROUP', 'BOOLEAN_OPERATION', 'SECTION', 'COMPONENT', 'COMPONENT_SET', 'INSTANCE'])

/** The entered container; else the one selected container, or the one selected node's parent; else the current page. */
export function getInsertionParentId(graph: SceneGraph, state: Pick<EditorState, 'enteredContainerId' | 'selectedIds' | 'currentPageId'>): string {
  if (state.enteredContainerId) return state.enteredContainerId
  if (state.selectedIds.size === 1) {
    const node = graph.getNode([...state.selectedIds][0] as string)
    if (node) return RECEIVING_TYPES.has(node.type) ? node.id : (node.parentId ?? state.currentPageId)
  }
  return state.currentPageId
}
