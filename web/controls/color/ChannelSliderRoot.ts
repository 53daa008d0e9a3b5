// A slider that moves one number, such as a colour channel; the channel maths belong to the colour model.
import { SliderRoot } from 'reka-ui'
import { computed, defineComponent, h, type PropType } from 'vue'
import { channelSliderContext } from './channel-slider-context'

export const ChannelSliderRoot = defineComponent({
  name: 'ChannelSliderRoot',
  props: {
    modelValue: { type: Number, required: true },
    label: { type: String, default: undefined },
    min: { type: Number, default: 0 },
    max: { type: Number, default: 100 },
    step: { type: Number, default: 1 },
    orientation: { type: String as PropType<'horizontal' | 'vertical'>, default: 'horizontal' },
    disabled: { type: Boolean, default: false },
    inverted: { type: Boolean, default: false },
    formatValueText: { type: Function as PropType<(value: number) => string>, default: (value: number) => String(value) },
    as: { type: String, default: 'span' },
    asChild: { type: Boolean, default: false },
  },
  emits: { 'update:modelValue': (_value: number) => true, valueCommit: (_value: number) => true },
  setup(props, { emit, slots }) {
    const context = channelSliderContext.provide({
      value: computed(() => props.modelValue),
      min: computed(() => props.min),
      max: computed(() => props.max),
      step: computed(() => props.step),
      disabled: computed(() => props.disabled),
      orientation: computed(() => props.orientation),
      label: computed(() => props.label),
      valueText: computed(() => props.formatValueText(props.modelValue)),
    })
    const first = (values: number[] | undefined) => values?.[0] ?? props.min
    return () =>
      h(
        SliderRoot,
        {
          as: props.as,
          asChild: props.asChild,
          modelValue: [props.modelValue],
          min: props.min,
          max: props.max,
          step: props.step,
          orientation: props.orientation,
          disabled: props.disabled,
          inverted: props.inverted,
          'data-slot': 'root',
          'onUpdate:modelValue': (values: number[] | undefined) => emit('update:modelValue', first(values)),
          onValueCommit: (values: number[]) => emit('valueCommit', first(values)),
        },
        () =>
          slots.default?.({
            value: context.value.value,
            min: props.min,
            max: props.max,
            step: props.step,
            disabled: props.disabled,
            orientation: props.orientation,
          }),
      )
  },
})
