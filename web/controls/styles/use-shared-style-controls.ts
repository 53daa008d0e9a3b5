// The shared-style field of a section: the linked style of the selection, applying and detaching it.
import { computed } from 'vue'
import { listSharedStyles, styleDefinitionType, styleLinkField, type StyleKind } from '../../model/graph/nodes/shared-styles'
import { useEditor } from '../../canvas/editor-injection'
import { sceneComputed } from '../selection/scene-computed'
import { useSelectedNodes } from '../selection/use-selected-nodes'
import { batchIfSeveral } from '../undo/user-batch'
import { styleChanges, takesStyle } from './style-application'

export function useSharedStyleControls(kind: StyleKind) {
  const store = useEditor()
  const { nodes, merged } = useSelectedNodes(store)
  const field = styleLinkField(kind)
  const active = computed(() => nodes.value.length > 0 && nodes.value.every((node) => takesStyle(kind, node.type)))
  const styles = sceneComputed(store, () => listSharedStyles(store.graph, kind))

  function forEachSelected(label: string, write: (id: string) => void): void {
    if (!active.value) return
    const ids = nodes.value.map((node) => node.id)
    batchIfSeveral(store, label, ids.length, () => ids.forEach(write))
  }

  return {
    kind,
    active,
    styleId: computed(() => merged(field)),
    styles,
    /** Does nothing for a style that is not listed, whose node is gone, or of another style type. */
    bind(styleId: string): void {
      const entry = styles.value.find((style) => style.id === styleId)
      const style = entry ? store.graph.getNode(entry.nodeId) : undefined
      if (!style || style.sharedStyleType !== styleDefinitionType(kind)) return
      const label = `Apply ${kind} style`
      forEachSelected(label, (id) => {
        const target = store.graph.getNode(id)
        if (target) store.updateNodeWithUndo(id, styleChanges(kind, styleId, style, target), label)
      })
    },
    unbind(): void {
      const label = `Detach ${kind} style`
      forEachSelected(label, (id) => store.updateNodeWithUndo(id, { [field]: null }, label))
    },
  }
}
