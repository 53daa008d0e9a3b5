// The shown value of a number field while it is not being edited.
import { defineComponent, h } from 'vue'
import { stateAttrs } from '../context/state-attrs'
import { useNumberFieldContext } from './number-field-context'

export const NumberFieldValue = defineComponent({
  name: 'NumberFieldValue',
  setup(_props, { slots }) {
    const field = useNumberFieldContext()
    return () => {
      if (field.editing.value) return null
      const value = field.displayValue.value
      const content = slots.default
        ? slots.default({ ...field.state.value, displayValue: value, value, actions: field.actions })
        : field.mixed.value
          ? field.props.placeholder
          : value
      return h('span', { 'data-slot': 'value', ...stateAttrs(field.state.value) }, content)
    }
  },
})
