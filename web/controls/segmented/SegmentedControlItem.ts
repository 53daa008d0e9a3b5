// One segment: a toggle item, or in action mode a button that never stays selected.
import { Primitive, RovingFocusItem, ToggleGroupItem } from 'reka-ui'
import { computed, defineComponent, h } from 'vue'
import { useSegmentedControl } from './segmented-control-context'

export const SegmentedControlItem = defineComponent({
  name: 'SegmentedControlItem',
  props: {
    value: { type: String, required: true },
    disabled: { type: Boolean, default: false },
    as: { type: String, default: 'button' },
    asChild: { type: Boolean, default: false },
  },
  setup(props, { slots }) {
    const control = useSegmentedControl()
    const disabled = computed(() => props.disabled || control.disabled.value)
    return () => {
      const slotProps = { value: props.value, selected: control.selected(props.value), disabled: disabled.value, mode: control.mode.value }
      const content = () => slots.default?.(slotProps)
      if (control.mode.value !== 'action') {
        return h(ToggleGroupItem, { value: props.value, disabled: disabled.value, as: props.as, asChild: props.asChild, 'data-slot': 'item' }, content)
      }
      return h(RovingFocusItem, { asChild: true, focusable: !disabled.value }, () =>
        h(
          Primitive,
          {
            as: props.as,
            asChild: props.asChild,
            type: props.as === 'button' && !props.asChild ? 'button' : undefined,
            'data-slot': 'item',
            'data-state': 'off',
            'data-disabled': disabled.value ? '' : undefined,
            disabled: disabled.value || undefined,
            onClick: () => {
              if (!disabled.value) control.activate(props.value)
            },
          },
          content,
        ),
      )
    }
  },
})
