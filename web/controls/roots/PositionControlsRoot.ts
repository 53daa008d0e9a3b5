// Position, size and rotation of the selection, with alignment, flipping and rotating.
import { computed, defineComponent } from 'vue'
import type { Alignment } from '../../model/editor/operations/align-distribute'
import type { Axis } from '../../model/editor/operations/flip-rotate'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { MIXED } from '../selection/mixed'
import { useNodeProperties } from '../selection/use-node-properties'

export const PositionControlsRoot = defineComponent({
  name: 'PositionControlsRoot',
  setup(_props, { slots }) {
    const properties = useNodeProperties()
    const { store, node, nodes, isMulti, active, merged } = properties
    const ids = computed(() => nodes.value.map((entry) => entry.id))
    /** One node shows its value rounded; several show the merged value. */
    const shown = (key: keyof SceneNode & ('x' | 'y' | 'rotation')) => (node.value ? Math.round(node.value[key]) : merged(key))
    const actions = {
      updateProp: properties.updateProp,
      commitProp: properties.commitProp,
      // While points of a vector are edited, two or more selected points are aligned instead of the nodes.
      align: (axis: Axis, position: Alignment) => store.vectors.nodeEditAlignVertices(axis, position) || store.arrangement.alignNodes(ids.value, axis, position),
      flip: (axis: Axis) => store.arrangement.flipNodes(ids.value, axis),
      rotate: (degrees: number) => store.arrangement.rotateNodes(ids.value, degrees),
    }
    const slotProps = computed(() => ({
      active: active.value,
      isMulti: isMulti.value,
      ids: ids.value,
      xValue: shown('x'),
      yValue: shown('y'),
      wValue: merged('width'),
      hValue: merged('height'),
      rotationValue: shown('rotation'),
      mixed: MIXED,
      actions,
    }))
    return () => slots.default?.(slotProps.value)
  },
})
