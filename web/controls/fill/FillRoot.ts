import { computed, defineComponent, type PropType } from 'vue'
import type { Fill } from '../../model/graph/nodes/paint-types'
import { useFillControls } from './use-fill-controls'

export const FillRoot = defineComponent({
  name: 'FillRoot',
  props: { fill: { type: Object as PropType<Fill>, required: true } },
  emits: { update: (_fill: Fill) => true },
  setup(props, { emit, slots }) {
    const controls = useFillControls(() => props.fill, (fill) => emit('update', fill))
    const actions = { toSolid: controls.toSolid, toGradient: controls.toGradient, toImage: controls.toImage }
    const slotProps = computed(() => ({
      fill: props.fill,
      category: controls.category.value,
      swatchBackground: controls.swatchBackground.value,
      transparent: controls.transparent.value,
      actions,
    }))
    return () => slots.default?.(slotProps.value)
  },
})
