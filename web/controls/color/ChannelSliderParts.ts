// The track and the thumb of a channel slider.
import { SliderThumb, SliderTrack } from 'reka-ui'
import { defineComponent, h } from 'vue'
import { channelSliderContext } from './channel-slider-context'

export const ChannelSliderTrack = defineComponent({
  name: 'ChannelSliderTrack',
  props: { as: { type: String, default: 'span' }, asChild: { type: Boolean, default: false } },
  setup(props, { slots }) {
    channelSliderContext.use()
    return () => h(SliderTrack, { as: props.as, asChild: props.asChild, 'data-slot': 'track' }, () => slots.default?.())
  },
})

export const ChannelSliderThumb = defineComponent({
  name: 'ChannelSliderThumb',
  props: { as: { type: String, default: 'span' }, asChild: { type: Boolean, default: false } },
  setup(props, { slots }) {
    const slider = channelSliderContext.use()
    return () =>
      h(
        SliderThumb,
        { as: props.as, asChild: props.asChild, 'data-slot': 'thumb', 'aria-label': slider.label.value, 'aria-valuetext': slider.valueText.value },
        () => slots.default?.({ value: slider.value.value, valueText: slider.valueText.value, label: slider.label.value }),
      )
  },
})
