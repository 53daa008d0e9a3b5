// A grid of property fields with an optional column of actions.
import { defineComponent, h } from 'vue'

export const PropertyGridRoot = defineComponent({
  name: 'PropertyGridRoot',
  props: {
    columns: { type: Number, default: 1 },
    distribution: { type: String, default: 'equal' },
  },
  setup(props, { slots }) {
    return () =>
      h('div', { 'data-slot': 'root', 'data-property-grid': '', 'data-columns': props.columns, 'data-distribution': props.distribution }, [
        h('div', { 'data-slot': 'fields' }, slots.default?.()),
        slots.actions ? h('div', { 'data-slot': 'actions' }, slots.actions()) : null,
      ])
  },
})
