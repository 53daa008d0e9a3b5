// Facts about the selection: count, the single node's type, instance, component, group.
import { computed } from 'vue'
import { useEditor } from '../../canvas/editor-injection'
import { sceneComputed } from './scene-computed'

export function useSelectionInfo() {
  const editor = useEditor()
  const selectedIds = sceneComputed(editor, () => editor.state.selectedIds)
  const selectedNode = sceneComputed(editor, () => editor.getSelectedNode())
  const selectedNodeType = computed(() => selectedNode.value?.type ?? null)
  return {
    editor,
    selectedIds,
    hasSelection: computed(() => selectedIds.value.size > 0),
    selectedNode,
    selectedCount: computed(() => selectedIds.value.size),
    selectedNodeType,
    isInstance: computed(() => selectedNodeType.value === 'INSTANCE'),
    isComponent: computed(() => selectedNodeType.value === 'COMPONENT'),
    isGroup: computed(() => selectedNodeType.value === 'GROUP'),
    canCreateComponentSet: computed(() => {
      const ids = [...selectedIds.value]
      return ids.length >= 2 && ids.every((id) => editor.graph.getNode(id)?.type === 'COMPONENT')
    }),
  }
}

export type SelectionInfo = ReturnType<typeof useSelectionInfo>
