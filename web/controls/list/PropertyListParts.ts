// An entry of a property list and its remove and visibility buttons.
import { Primitive } from 'reka-ui'
import { computed, defineComponent, h } from 'vue'
import { stateAttrs } from '../context/state-attrs'
import { usePropertyList } from './property-list-context'

const partProps = {
  propKey: { type: String, required: true },
  index: { type: Number, required: true },
  disabled: { type: Boolean, default: false },
  asChild: { type: Boolean, default: false },
} as const

const isHidden = (entry: unknown) => typeof entry === 'object' && entry !== null && (entry as { visible?: unknown }).visible === false

export const PropertyListItem = defineComponent({
  name: 'PropertyListItem',
  props: { ...partProps, dragging: { type: Boolean, default: false }, as: { type: String, default: 'div' } },
  emits: {
    update: (_index: number, _entry: unknown) => true,
    patch: (_index: number, _partial: Record<string, unknown>) => true,
    remove: (_index: number) => true,
    toggleVisibility: (_index: number) => true,
  },
  setup(props, { emit, slots }) {
    const list = usePropertyList(props.propKey)
    const disabled = computed(() => props.disabled || list.disabled.value)
    const actions = {
      update(entry: unknown) {
        if (disabled.value) return
        emit('update', props.index, entry)
        list.actions.update(props.index, entry)
      },
      patch(partial: Record<string, unknown>) {
        if (disabled.value) return
        emit('patch', props.index, partial)
        list.actions.patch(props.index, partial)
      },
      remove() {
        if (disabled.value) return
        emit('remove', props.index)
        list.actions.remove(props.index)
      },
      toggleVisibility() {
        if (disabled.value) return
        emit('toggleVisibility', props.index)
        list.actions.toggleVisibility(props.index)
      },
    }
    return () => {
      const item = list.items.value[props.index]
      const hidden = isHidden(item)
      return h(
        Primitive,
        { as: props.as, asChild: props.asChild, ...stateAttrs({ hidden, dragging: props.dragging, disabled: disabled.value }), 'data-slot': 'item' },
        () => slots.default?.({ item, index: props.index, hidden, dragging: props.dragging, disabled: disabled.value, actions }),
      )
    }
  },
})

function listButton(name: string, slot: 'remove' | 'visibility') {
  return defineComponent({
    name,
    props: { ...partProps, as: { type: String, default: 'button' } },
    emits: slot === 'remove' ? { remove: (_index: number) => true } : { toggle: (_index: number) => true },
    setup(props, { emit, slots }) {
      const list = usePropertyList(props.propKey)
      const disabled = computed(() => props.disabled || list.disabled.value)
      const onClick = () => {
        if (disabled.value) return
        if (slot === 'remove') {
          ;(emit as (event: 'remove', index: number) => void)('remove', props.index)
          list.actions.remove(props.index)
        } else {
          ;(emit as (event: 'toggle', index: number) => void)('toggle', props.index)
          list.actions.toggleVisibility(props.index)
        }
      }
      return () => {
        const plain = props.as === 'button' && !props.asChild
        const visible = !isHidden(list.items.value[props.index])
        const visibilityAttrs = slot === 'visibility' ? { 'aria-pressed': visible ? 'true' : 'false', ...stateAttrs({ hidden: !visible }) } : {}
        return h(
          Primitive,
          {
            as: props.as,
            asChild: props.asChild,
            type: plain ? 'button' : undefined,
            disabled: plain ? disabled.value : undefined,
            'data-slot': slot,
            ...visibilityAttrs,
            onClick,
          },
          () => slots.default?.(slot === 'visibility' ? { visible } : {}),
        )
      }
    },
  })
}

export const PropertyListRemove = listButton('PropertyListRemove', 'remove')
export const PropertyListVisibility = listButton('PropertyListVisibility', 'visibility')
