// What a channel slider shares with its track and thumb.
import type { ComputedRef } from 'vue'
import { createNamedContext } from '../context/create-context'

export interface ChannelSliderContext {
  value: ComputedRef<number>
  min: ComputedRef<number>
  max: ComputedRef<number>
  step: ComputedRef<number>
  disabled: ComputedRef<boolean>
  orientation: ComputedRef<'horizontal' | 'vertical'>
  label: ComputedRef<string | undefined>
  valueText: ComputedRef<string>
}

export const channelSliderContext = createNamedContext<ChannelSliderContext>(
  'ChannelSlider',
  '[brivel-design] ChannelSlider part must be used inside ChannelSliderRoot',
)
