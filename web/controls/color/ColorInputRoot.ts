// A colour shown and typed as hexadecimal text; the owner writes the colour it emits.
import { computed, defineComponent, type PropType } from 'vue'
import type { Color } from '../../model/graph/nodes/basic-types'
import type { OklchColor } from '../../model/graph/nodes/oklch'
import { useColorModel } from '../color-models/use-color-model'

export const ColorInputRoot = defineComponent({
  name: 'ColorInputRoot',
  props: {
    color: { type: Object as PropType<Color>, required: true },
    editable: { type: Boolean, default: false },
    okhcl: { type: Object as PropType<OklchColor | null>, default: null },
  },
  emits: { update: (_color: Color) => true },
  setup(props, { emit, slots }) {
    const model = useColorModel({ color: () => props.color, okhcl: () => props.okhcl, onUpdate: (color) => emit('update', color) })
    const actions = { updateFromHex: model.updateHex, updateColor: model.updateColor }
    const slotProps = computed(() => ({ color: props.color, editable: props.editable, hex: model.hex.value, okhcl: model.okhcl.value, actions }))
    return () => slots.default?.(slotProps.value)
  },
})
