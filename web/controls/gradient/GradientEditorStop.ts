// One gradient stop: a slider for its position, selectable, and removable with Delete.
import { Primitive } from 'reka-ui'
import { computed, defineComponent, h, type PropType } from 'vue'
import { colorToCssRgb, colorToHexDigits } from '../../model/graph/nodes/color'
import type { GradientStop } from '../../model/graph/nodes/paint-types'
import { stateAttrs } from '../context/state-attrs'

export const GradientEditorStop = defineComponent({
  name: 'GradientEditorStop',
  props: {
    stop: { type: Object as PropType<GradientStop>, required: true },
    index: { type: Number, required: true },
    active: { type: Boolean, default: false },
    dragging: { type: Boolean, default: false },
    interactive: { type: Boolean, default: true },
    removable: { type: Boolean, default: true },
    positionStep: { type: Number, default: 1 },
    label: { type: String, default: undefined },
    as: { type: String, default: 'div' },
    asChild: { type: Boolean, default: false },
  },
  emits: {
    select: (_index: number) => true,
    updatePosition: (_index: number, _percent: number) => true,
    updateColor: (_index: number, _value: string) => true,
    updateOpacity: (_index: number, _percent: number) => true,
    remove: (_index: number) => true,
  },
  setup(props, { emit, slots }) {
    const positionPercent = computed(() => Math.round(props.stop.position * 100))
    const actions = {
      select: () => emit('select', props.index),
      updatePosition: (percent: number) => emit('updatePosition', props.index, percent),
      updateColor: (value: string) => emit('updateColor', props.index, value),
      updateOpacity: (percent: number) => emit('updateOpacity', props.index, percent),
      remove: () => emit('remove', props.index),
    }
    function onKeydown(event: KeyboardEvent): void {
      const step = props.positionStep * (event.shiftKey ? 10 : 1)
      const exact = props.stop.position * 100
      const moves: Record<string, number> = { ArrowLeft: exact - step, ArrowDown: exact - step, ArrowRight: exact + step, ArrowUp: exact + step, Home: 0, End: 100 }
      const target = moves[event.key]
      if (target !== undefined) {
        event.preventDefault()
        event.stopPropagation()
        actions.updatePosition(Math.min(100, Math.max(0, target)))
      } else if ((event.key === 'Delete' || event.key === 'Backspace') && props.removable) {
        event.preventDefault()
        event.stopPropagation()
        actions.remove()
      }
    }
    return () => {
      const label = props.label ?? `Gradient stop ${props.index + 1}`
      const interactiveAttrs = props.interactive
        ? {
            role: 'slider',
            tabindex: 0,
            'aria-label': label,
            'aria-valuemin': 0,
            'aria-valuemax': 100,
            'aria-valuenow': positionPercent.value,
            'aria-valuetext': `${positionPercent.value}%`,
            onClick: actions.select,
            onFocus: actions.select,
            onKeydown,
          }
        : {}
      return h(
        Primitive,
        { as: props.as, asChild: props.asChild, ...stateAttrs({ selected: props.active, dragging: props.dragging }), 'data-slot': 'stop', ...interactiveAttrs },
        () =>
          slots.default?.({
            stop: props.stop,
            index: props.index,
            active: props.active,
            selected: props.active,
            dragging: props.dragging,
            positionPercent: positionPercent.value,
            opacityPercent: Math.round(props.stop.color.a * 100),
            hex: colorToHexDigits(props.stop.color),
            css: colorToCssRgb(props.stop.color),
            actions,
          }),
      )
    }
  },
})
