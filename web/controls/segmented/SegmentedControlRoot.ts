// A row of segments: a single or multiple choice toggle group, or a group of one-shot actions.
import { RovingFocusGroup, ToggleGroupRoot } from 'reka-ui'
import { computed, defineComponent, h, type PropType } from 'vue'
import { provideSegmentedControl, type SegmentedMode } from './segmented-control-context'

export const SegmentedControlRoot = defineComponent({
  name: 'SegmentedControlRoot',
  props: {
    mode: { type: String as PropType<SegmentedMode>, default: 'single' },
    modelValue: { type: null as unknown as PropType<unknown>, default: undefined },
    orientation: { type: String as PropType<'horizontal' | 'vertical'>, default: 'horizontal' },
    disabled: { type: Boolean, default: false },
    required: { type: Boolean, default: false },
    rovingFocus: { type: Boolean, default: true },
    loop: { type: Boolean, default: true },
  },
  emits: { 'update:modelValue': (_value: unknown) => true, action: (_value: string) => true },
  setup(props, { emit, slots }) {
    const mode = computed(() => props.mode)
    provideSegmentedControl({
      mode,
      modelValue: computed(() => props.modelValue),
      disabled: computed(() => props.disabled),
      selected: (value) => (Array.isArray(props.modelValue) ? (props.modelValue as unknown[]).includes(value) : props.modelValue === value),
      activate(value) {
        if (!props.disabled) emit('action', value)
      },
    })
    const onSingle = (value: unknown) => {
      if (typeof value === 'string') emit('update:modelValue', value)
      else if (!props.required) emit('update:modelValue', undefined)
    }
    const onMultiple = (value: unknown) => {
      emit('update:modelValue', Array.isArray(value) ? value.filter((entry): entry is string => typeof entry === 'string') : [])
    }
    return () => {
      const content = () => slots.default?.()
      if (mode.value === 'action') {
        return h(
          RovingFocusGroup,
          { role: 'group', 'data-mode': 'action', orientation: props.orientation, loop: props.loop, 'data-disabled': props.disabled ? '' : undefined },
          content,
        )
      }
      const single = mode.value === 'single'
      return h(
        ToggleGroupRoot,
        {
          'data-mode': mode.value,
          type: mode.value,
          modelValue: single ? (typeof props.modelValue === 'string' ? props.modelValue : undefined) : Array.isArray(props.modelValue) ? props.modelValue : [],
          orientation: props.orientation,
          disabled: props.disabled,
          rovingFocus: props.rovingFocus,
          loop: props.loop,
          'onUpdate:modelValue': single ? onSingle : onMultiple,
        },
        content,
      )
    }
  },
})
