import { computed, defineComponent, type PropType } from 'vue'
import type { Fill } from '../../model/graph/nodes/paint-types'
import { useGradientEditor } from './use-gradient-editor'

export const GradientEditorRoot = defineComponent({
  name: 'GradientEditorRoot',
  props: { fill: { type: Object as PropType<Fill>, required: true } },
  emits: { update: (_fill: Fill) => true },
  setup(props, { emit, slots }) {
    const { activeStopIndex, stops, subtype, subtypes, activeColor, barBackground, ...actions } = useGradientEditor(
      () => props.fill,
      (fill) => emit('update', fill),
    )
    const slotProps = computed(() => ({
      stops: stops.value,
      subtype: subtype.value,
      subtypes,
      activeStopIndex: activeStopIndex.value,
      activeColor: activeColor.value,
      barBackground: barBackground.value,
      actions,
    }))
    return () => slots.default?.(slotProps.value)
  },
})
