// A colour swatch that opens a popover holding the picker content given as the default slot.
import { PopoverContent, PopoverPortal, PopoverRoot, PopoverTrigger } from 'reka-ui'
import { defineComponent, h, ref, type PropType } from 'vue'
import type { Color } from '../../model/graph/nodes/basic-types'
import { colorToCssRgb } from '../../model/graph/nodes/color'

type PickerClasses = Partial<Record<'swatch' | 'content', string>>

export const ColorPickerRoot = defineComponent({
  name: 'ColorPickerRoot',
  props: {
    color: { type: Object as PropType<Color>, required: true },
    label: { type: String, default: 'Edit color' },
    ui: { type: Object as PropType<PickerClasses>, default: () => ({}) },
  },
  // `update` belongs to the picker content this root hosts; the root itself never emits it.
  emits: { openChange: (_open: boolean) => true, cancel: () => true, update: (_color: Color) => true },
  setup(props, { emit, slots }) {
    const open = ref(false)
    const setOpen = (next: boolean) => {
      if (next === open.value) return
      open.value = next
      emit('openChange', next)
    }
    // The key goes no further: an outer handler must not also act on an Escape meant for the picker.
    const onKeydown = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return
      event.stopPropagation()
      emit('cancel')
      setOpen(false)
    }
    return () => {
      const style = { background: colorToCssRgb(props.color) }
      return h(PopoverRoot, { open: open.value, 'onUpdate:open': setOpen }, () => [
        h(PopoverTrigger, { asChild: true }, () =>
          slots.trigger?.({ style }) ?? h('button', { type: 'button', 'aria-label': props.label, class: props.ui.swatch, style }),
        ),
        h(PopoverPortal, null, () =>
          h(PopoverContent, { class: props.ui.content, side: 'left', sideOffset: 4, 'data-picker-content': '', onKeydown }, () =>
            slots.default?.({ color: props.color }),
          ),
        ),
      ])
    }
  },
})
