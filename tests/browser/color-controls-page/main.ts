// A bare page for the browser tests of the colour controls: a picker holding a hex input, and a slider.
import { createApp, defineComponent, h, ref, type Component } from 'vue'
import { ChannelSliderThumb, ChannelSliderTrack } from '../../../web/controls/color/ChannelSliderParts'
import { ChannelSliderRoot } from '../../../web/controls/color/ChannelSliderRoot'
import { ColorInputRoot } from '../../../web/controls/color/ColorInputRoot'
import { ColorPickerRoot } from '../../../web/controls/color/ColorPickerRoot'
import type { Color } from '../../../web/model/graph/nodes/basic-types'

const events: unknown[][] = []
const color = ref<Color>({ r: 1, g: 0, b: 0, a: 0.5 })
const hue = ref(180)
const errors: string[] = []
document.addEventListener('keydown', (event) => void (event.key === 'Escape' && events.push(['document escape'])))

const Picker = defineComponent(() => () =>
  h(ColorPickerRoot, { color: color.value, onOpenChange: (open: boolean) => events.push(['openChange', open]), onCancel: () => events.push(['cancel']) }, () =>
    h(ColorInputRoot, { color: color.value, editable: true, onUpdate: (next: Color) => void (color.value = next) }, {
      default: ({ hex, actions }: { hex: string; actions: { updateFromHex(text: string): void } }) =>
        h('input', { id: 'hex', value: hex, onChange: (event: Event) => actions.updateFromHex((event.target as HTMLInputElement).value) }),
    }),
  ),
)

const Slider = defineComponent(() => () =>
  h(ChannelSliderRoot, {
    modelValue: hue.value,
    label: 'Hue',
    max: 360,
    formatValueText: (value: number) => `${value}°`,
    style: { display: 'block', position: 'relative', width: '200px', height: '12px' },
    'onUpdate:modelValue': (value: number) => void (hue.value = value),
    onValueCommit: (value: number) => events.push(['valueCommit', value]),
  }, () => [h(ChannelSliderTrack), h(ChannelSliderThumb, { style: { display: 'block', width: '8px', height: '12px' } })]),
)

function mount(scene: Component): void {
  const host = document.createElement('div')
  document.body.append(host)
  const app = createApp(scene)
  app.config.errorHandler = (error) => void errors.push(error instanceof Error ? error.message : String(error))
  app.mount(host)
}

const harness = {
  events,
  errors,
  color: () => color.value,
  hue: () => hue.value,
  mountPicker: () => mount(Picker),
  mountSlider: () => mount(Slider),
  mountLoneThumb: () => mount(ChannelSliderThumb),
}
export type ColorControlsHarness = typeof harness

Object.assign(window, { harness })
document.body.dataset.ready = 'true'
