// The gradient's bar: stops are dragged along it, their position clamped to its width.
import { defineComponent, h, ref, watch, type PropType } from 'vue'
import type { GradientStop } from '../../model/graph/nodes/paint-types'

export const GradientEditorBar = defineComponent({
  name: 'GradientEditorBar',
  props: {
    stops: { type: Array as PropType<GradientStop[]>, required: true },
    activeStopIndex: { type: Number, default: 0 },
    barBackground: { type: String, default: '' },
    ui: { type: Object as PropType<{ bar?: string }>, default: () => ({}) },
  },
  emits: { selectStop: (_index: number) => true, dragStop: (_index: number, _position: number) => true },
  setup(props, { emit, slots, expose }) {
    const barRef = ref<HTMLElement | null>(null)
    const draggingIndex = ref<number | null>(null)
    // Committed stops are re-sorted; the dragged stop is the active one wherever it lands.
    watch(
      () => props.activeStopIndex,
      (index) => {
        if (draggingIndex.value !== null) draggingIndex.value = index
      },
    )
    expose({ barRef })
    const actions = {
      stopPointerDown(index: number, event: PointerEvent) {
        emit('selectStop', index)
        draggingIndex.value = index
        barRef.value?.setPointerCapture?.(event.pointerId)
      },
    }
    const onPointerMove = (event: PointerEvent) => {
      const bar = barRef.value
      const index = draggingIndex.value
      if (!bar || index === null || !bar.hasPointerCapture(event.pointerId)) return
      const box = bar.getBoundingClientRect()
      const position = box.width > 0 ? Math.min(1, Math.max(0, (event.clientX - box.left) / box.width)) : 0
      emit('dragStop', index, position)
    }
    const onPointerUp = () => void (draggingIndex.value = null)
    return () =>
      h(
        'div',
        { ref: barRef, class: props.ui.bar, style: { background: props.barBackground }, onPointermove: onPointerMove, onPointerup: onPointerUp, onPointercancel: onPointerUp },
        slots.default?.({ stops: props.stops, activeStopIndex: props.activeStopIndex, barBackground: props.barBackground, draggingIndex: draggingIndex.value, actions }),
      )
  },
})
