// One row of the layer tree: registered with the root for scrolling and with the drag-and-drop.
import { computed, defineComponent, h, onBeforeUnmount, ref, watch, type PropType } from 'vue'
import type { LayerItem } from './layer-items'
import { layerSelectOptions, type LayerSelectOptions } from './layer-selection'
import { LAYER_TREE_EMITS, useLayerTree } from './layer-tree-context'

export const LayerTreeItem = defineComponent({
  name: 'LayerTreeItem',
  props: {
    node: { type: Object as PropType<LayerItem>, required: true },
    level: { type: Number, required: true },
    hasChildren: { type: Boolean, default: false },
  },
  emits: LAYER_TREE_EMITS,
  setup(props, { emit, slots, expose }) {
    const tree = useLayerTree()
    const rowEl = ref<HTMLElement | null>(null)
    expose({ rowEl })

    let undoDrag: (() => void) | null = null
    let registeredId: string | null = null
    const release = () => {
      undoDrag?.()
      undoDrag = null
      if (registeredId !== null) tree.setRowRef(registeredId, null)
      registeredId = null
    }
    watch(
      [rowEl, () => props.node.id, () => props.level, () => props.hasChildren],
      ([element, id, level, hasChildren]) => {
        release()
        if (!element) return
        registeredId = id
        tree.setRowRef(id, element)
        undoDrag = tree.setupDrag(element, { id, level, hasChildren, parentId: null })
      },
      { flush: 'post' },
    )
    onBeforeUnmount(release)

    const id = () => props.node.id
    const actions = {
      select(options?: boolean | LayerSelectOptions) {
        emit('select', id(), layerSelectOptions(options).additive)
        tree.select(id(), options)
      },
      toggleExpand() {
        emit('toggleExpand', id())
        tree.toggleExpand(id())
      },
      toggleVisibility() {
        emit('toggleVisibility', id())
        tree.toggleVisibility(id())
      },
      toggleLock() {
        emit('toggleLock', id())
        tree.toggleLock(id())
      },
      rename(name: string) {
        emit('rename', id(), name)
        tree.rename(id(), name)
      },
    }
    const padLeft = computed(() => `${(props.level - 1) * tree.indentPerLevel.value}px`)

    return () =>
      h('div', { ref: rowEl, 'data-node-id': props.node.id, class: 'w-full' },
        slots.default?.({
          node: props.node,
          level: props.level,
          hasChildren: props.hasChildren,
          isSelected: tree.selectedIds.value.has(props.node.id),
          isDragging: tree.draggingId.value === props.node.id,
          instruction: tree.instruction.value,
          instructionTargetId: tree.instructionTargetId.value,
          focused: tree.focused.value,
          padLeft: padLeft.value,
          actions,
        }),
      )
  },
})
