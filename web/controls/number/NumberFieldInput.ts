// The text input of a number field, present only while the field is being edited.
import { defineComponent, h, onBeforeUnmount, ref, watch } from 'vue'
import { stateAttrs } from '../context/state-attrs'
import { useNumberFieldContext } from './number-field-context'

export const NumberFieldInput = defineComponent({
  name: 'NumberFieldInput',
  setup() {
    const field = useNumberFieldContext()
    const element = ref<HTMLInputElement | null>(null)
    watch(element, (input) => field.registerInput(input), { flush: 'sync' })
    onBeforeUnmount(() => field.registerInput(null))
    return () =>
      field.editing.value
        ? h('input', {
            ref: element,
            'data-slot': 'input',
            type: 'text',
            inputmode: 'decimal',
            autocomplete: 'off',
            spellcheck: 'false',
            value: field.draft.value,
            ...stateAttrs(field.state.value),
            ...field.spinAttrs(),
            onBlur: field.actions.commitEdit,
            onInput: field.actions.input,
            onKeydown: (event: KeyboardEvent) => {
              event.stopPropagation()
              field.actions.keydown(event)
            },
          })
        : null
  },
})
