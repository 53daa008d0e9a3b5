// A counter that grows whenever the document's structure or the shown page changes, and when a node
// the panel cares about is updated, for panels that read the graph directly (it is not reactive).
import { onScopeDispose, ref } from 'vue'
import type { EditorStore } from '../../../model/editor/store/editor-store'
import type { SceneNode } from '../../../model/graph/nodes/node-types'

const STRUCTURE_EVENTS = ['node:created', 'node:deleted', 'node:reparented', 'node:reordered', 'graph:replaced', 'page:changed'] as const

/** `watched` picks the updated nodes that matter; a drag that moves other nodes then costs nothing. */
export function useGraphVersion(editor: EditorStore, watched: (node: SceneNode) => boolean) {
  const version = ref(0)
  const bump = () => void (version.value += 1)
  const offs = [
    ...STRUCTURE_EVENTS.map((name) => editor.onEditorEvent(name, bump)),
    editor.onEditorEvent('node:updated', (id) => {
      const node = editor.graph.getNode(id)
      if (node && watched(node)) bump()
    }),
  ]
  onScopeDispose(() => offs.forEach((off) => off()))
  return version
}
