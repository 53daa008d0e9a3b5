// Renaming a layer from its label on the canvas (a section title): typed in place, one undo step.
import { shallowRef } from 'vue'
import type { EditorStore } from '../../model/editor/store/editor-store'
import type { SceneNode } from '../../model/graph/nodes/node-types'

export interface InlineRenameEdit {
  nodeId: string
  kind: string
  value: string
}

export function useInlineRename(editor: EditorStore) {
  const edit = shallowRef<InlineRenameEdit | null>(null)
  let originalName = ''
  return {
    edit,
    start(kind: string, node: SceneNode): void {
      originalName = node.name
      edit.value = { nodeId: node.id, kind, value: node.name }
    },
    update(value: string): void {
      if (edit.value) edit.value = { ...edit.value, value }
    },
    /** A blank name keeps the old one; an unchanged name records nothing. */
    commit(): void {
      const current = edit.value
      edit.value = null
      if (!current) return
      const name = current.value.trim() || originalName
      if (name !== originalName && editor.graph.getNode(current.nodeId)) editor.updateNodeWithUndo(current.nodeId, { name }, 'Rename layer')
    },
    cancel(): void {
      edit.value = null
    },
  }
}
