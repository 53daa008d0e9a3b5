// A numeric value that turns into a text input for expressions, steps with arrows and scrubs by dragging.
import { computed, defineComponent, type PropType } from 'vue'
import { stateAttrs } from '../context/state-attrs'
import type { MaybeMixed } from '../selection/mixed'
import type { NumberErrorCode } from './evaluate-expression'
import { provideNumberFieldContext } from './number-field-context'
import { useNumberField, type EditPolicy } from './use-number-field'
import type { MutationReason } from '../bindable/bindable-value-context'

export const NumberFieldRoot = defineComponent({
  name: 'NumberFieldRoot',
  props: {
    modelValue: { type: [Number, Symbol] as PropType<MaybeMixed<number>>, default: 0 },
    min: { type: Number, default: -Infinity },
    max: { type: Number, default: Infinity },
    step: { type: Number, default: 1 },
    sensitivity: { type: Number, default: 1 },
    placeholder: { type: String, default: 'Mixed' },
    ariaLabel: { type: String, default: undefined },
    disabled: { type: Boolean, default: false },
    bound: { type: Boolean, default: false },
    editPolicy: { type: String as PropType<EditPolicy>, default: 'editable' },
  },
  emits: {
    'update:modelValue': (_value: number) => true,
    commit: (_value: number, _startValue: number) => true,
    'editing-change': (_editing: boolean) => true,
    invalid: (_text: string, _code: NumberErrorCode) => true,
    'detach-request': (_reason: MutationReason) => true,
  },
  setup(props, { emit, slots }) {
    const field = provideNumberFieldContext(useNumberField(props, emit))
    const slotProps = computed(() => {
      const state = field.state.value
      const flags = stateAttrs(state)
      const attrs = field.editing.value
        ? flags
        : {
            ...flags,
            ...field.spinAttrs(),
            tabindex: props.disabled ? -1 : 0,
            onFocus: field.actions.startEdit,
            onKeydown: field.actions.keydown,
          }
      return {
        modelValue: props.modelValue,
        displayValue: field.displayValue.value,
        draftValue: field.draft.value,
        isMixed: field.mixed.value,
        placeholder: props.placeholder,
        ...state,
        state,
        attrs,
        actions: field.actions,
      }
    })
    return () => slots.default?.(slotProps.value)
  },
})
