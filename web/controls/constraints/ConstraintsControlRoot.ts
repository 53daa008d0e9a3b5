import { computed, defineComponent } from 'vue'
import { useConstraintControls, type ConstraintValue } from './use-constraint-controls'

export const ConstraintsControlRoot = defineComponent({
  name: 'ConstraintsControlRoot',
  setup(_props, { slots }) {
    const controls = useConstraintControls()
    const actions = {
      setHorizontal: (value: ConstraintValue) => controls.setAxis('horizontal', value),
      setVertical: (value: ConstraintValue) => controls.setAxis('vertical', value),
      setCenter: controls.setCenter,
      togglePin: controls.togglePin,
    }
    const slotProps = computed(() => ({
      active: controls.active.value,
      isMulti: controls.isMulti.value,
      horizontal: controls.horizontal.value,
      vertical: controls.vertical.value,
      actions,
    }))
    return () => slots.default?.(slotProps.value)
  },
})
