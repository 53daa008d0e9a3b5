// The layer tree of the current page: a mirror of its nodes, expanded rows, selection by clicks and
// reveal of nodes selected elsewhere. Rows are the owner's, usually in a virtual list.
import { TreeRoot } from 'reka-ui'
import { computed, defineComponent, h, ref, type PropType } from 'vue'
import { useEditor } from '../../canvas/editor-injection'
import { withoutLayerDrag, type LayerDragHook } from './layer-drag'
import type { LayerItem } from './layer-items'
import { layerSelectOptions } from './layer-selection'
import { LAYER_TREE_EMITS, layerTreeContext, type LayerTreeContext } from './layer-tree-context'
import { useLayerMirror } from './use-layer-mirror'
import { useLayerSelection } from './use-layer-selection'

/** Frozen: the tree only reads it. */
const NO_CHILDREN_BUILT = Object.freeze([]) as unknown as LayerItem[]

export const LayerTreeRoot = defineComponent({
  name: 'LayerTreeRoot',
  props: {
    indentPerLevel: { type: Number, default: 16 },
    /** The drag-and-drop of rows; without one rows cannot be dragged. */
    drag: { type: Function as PropType<LayerDragHook>, default: withoutLayerDrag },
  },
  emits: LAYER_TREE_EMITS,
  setup(props, { emit, slots }) {
    const editor = useEditor()
    const mirror = useLayerMirror(editor)
    const selection = useLayerSelection(editor, mirror)
    const focused = ref(false)
    const drag = props.drag({ editor, visibleRows: mirror.visibleRows, expand: (id) => mirror.expand([id]) })

    const context: LayerTreeContext = {
      editor,
      items: mirror.items,
      expanded: mirror.expanded,
      visibleRows: mirror.visibleRows,
      treeVersion: mirror.treeVersion,
      selectedIds: computed(() => editor.state.selectedIds),
      focused,
      indentPerLevel: computed(() => props.indentPerLevel),
      draggingId: drag.draggingId,
      instruction: drag.instruction,
      instructionTargetId: drag.instructionTargetId,
      setupDrag: drag.setupDrag,
      select(id, options) {
        emit('select', id, layerSelectOptions(options).additive)
        selection.select(id, options)
      },
      toggleExpand(id) {
        emit('toggleExpand', id)
        const expanded = mirror.expanded.value
        mirror.expanded.value = expanded.includes(id) ? expanded.filter((entry) => entry !== id) : [...expanded, id]
      },
      setFocused: (next) => void (focused.value = next),
      setVirtualizer: selection.setVirtualizer,
      toggleVisibility(id) {
        emit('toggleVisibility', id)
        editor.structure.toggleNodeVisibility(id)
      },
      toggleLock(id) {
        emit('toggleLock', id)
        editor.structure.toggleNodeLock(id)
      },
      rename(id, name) {
        emit('rename', id, name)
        editor.structure.renameNode(id, name)
      },
      setRowRef: selection.setRowRef,
    }
    layerTreeContext.provide(context)
    const actions = { select: context.select, toggleExpand: context.toggleExpand, setFocused: context.setFocused, setVirtualizer: context.setVirtualizer }

    return () =>
      h(
        TreeRoot,
        {
          as: 'div',
          class: 'flex min-h-0 flex-1 flex-col overflow-hidden',
          items: mirror.items.value,
          getKey: (item: Record<string, unknown>) => (item as unknown as LayerItem).id,
          // Collapsed, an item's children are not built: an empty list still tells the tree it has some.
          getChildren: (item: Record<string, unknown>) => {
            const layer = item as unknown as LayerItem
            if (mirror.expandedSet.value.has(layer.id)) return mirror.childrenOf(layer)
            return layer.hasChildIds ? (layer.children ?? NO_CHILDREN_BUILT) : undefined
          },
          expanded: mirror.expanded.value,
          'onUpdate:expanded': (ids: string[]) => void (mirror.expanded.value = ids),
        },
        {
          default: ({ flattenItems }: { flattenItems: unknown[] }) =>
            slots.default?.({
              items: mirror.items.value,
              flattenItems,
              visibleRows: mirror.visibleRows.value,
              expanded: mirror.expanded.value,
              treeVersion: mirror.treeVersion.value,
              selectedIds: editor.state.selectedIds,
              focused: focused.value,
              draggingId: drag.draggingId.value,
              instruction: drag.instruction.value,
              instructionTargetId: drag.instructionTargetId.value,
              actions,
            }),
        },
      )
  },
})
