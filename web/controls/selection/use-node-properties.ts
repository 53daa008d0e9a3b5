// The selection composables over the injected store, as property sections use them.
import { useEditor } from '../../canvas/editor-injection'
import { isArrayPropertyMixed } from './array-mixed'
import { useLiveNodeEdit } from './use-live-node-edit'
import { useNodeArrayEditing } from './use-node-array-editing'
import { useSelectedNodes } from './use-selected-nodes'

export function useNodeProperties() {
  const store = useEditor()
  const selection = useSelectedNodes(store)
  const arrays = useNodeArrayEditing({ store, nodes: selection.nodes, activeNode: selection.activeNode, isMulti: selection.isMulti })
  return {
    store,
    ...selection,
    ...arrays,
    ...useLiveNodeEdit(store),
    isArrayMixed: (field: string) => isArrayPropertyMixed(selection.nodes.value, field),
  }
}
