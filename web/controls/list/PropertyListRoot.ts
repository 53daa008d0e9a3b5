// A list of entries (fills, effects, …) whose operations are events for the owner to perform.
import { computed, defineComponent, type PropType } from 'vue'
import { providePropertyList, type PropertyListActions } from './property-list-context'

export const PropertyListRoot = defineComponent({
  name: 'PropertyListRoot',
  props: {
    propKey: { type: String, required: true },
    items: { type: Array as PropType<readonly unknown[]>, default: () => [] },
    mixed: { type: Boolean, default: false },
    disabled: { type: Boolean, default: false },
    getKey: { type: Function as PropType<(entry: unknown, index: number) => unknown>, default: undefined },
    label: { type: String, default: undefined },
  },
  emits: {
    add: (_entry: unknown) => true,
    remove: (_index: number) => true,
    update: (_index: number, _entry: unknown) => true,
    patch: (_index: number, _partial: Record<string, unknown>) => true,
    toggleVisibility: (_index: number) => true,
    reorder: (_from: number, _to: number) => true,
  },
  setup(props, { emit, slots }) {
    const enabled = <A extends unknown[]>(act: (...args: A) => void) => (...args: A) => {
      if (!props.disabled) act(...args)
    }
    const actions: PropertyListActions = {
      add: enabled((entry) => emit('add', entry)),
      remove: enabled((index) => emit('remove', index)),
      update: enabled((index, entry) => emit('update', index, entry)),
      patch: enabled((index, partial) => emit('patch', index, partial)),
      toggleVisibility: enabled((index) => emit('toggleVisibility', index)),
      reorder: enabled((from, to) => emit('reorder', from, to)),
    }
    const keyOf = (entry: unknown, index: number) => (props.getKey ? props.getKey(entry, index) : index)
    const context = providePropertyList({
      propKey: computed(() => props.propKey),
      items: computed(() => props.items),
      isMixed: computed(() => props.mixed),
      disabled: computed(() => props.disabled),
      keyOf,
      actions,
    })
    return () => slots.default?.({ items: props.items, isMixed: props.mixed, disabled: props.disabled, keyOf: context.keyOf, actions })
  },
})
