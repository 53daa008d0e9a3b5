// A collapsible group of properties; controlled exactly when the owner passes `open`.
import { CollapsibleRoot } from 'reka-ui'
import { computed, defineComponent, getCurrentInstance, h, ref } from 'vue'
import { stateAttrs } from '../context/state-attrs'
import { providePropertySection } from './property-section-context'

export const PropertySectionRoot = defineComponent({
  name: 'PropertySectionRoot',
  props: {
    open: { type: Boolean, default: undefined },
    defaultOpen: { type: Boolean, default: true },
    empty: { type: Boolean, default: false },
    disabled: { type: Boolean, default: false },
    unmountOnHide: { type: Boolean, default: false },
  },
  emits: { 'update:open': (_open: boolean) => true },
  setup(props, { emit, slots }) {
    const vnodeProps = getCurrentInstance()?.vnode.props ?? {}
    const controlled = 'open' in vnodeProps
    const internal = ref(props.defaultOpen)
    const isOpen = computed(() => (controlled ? Boolean(props.open) : internal.value))
    const setOpen = (value: boolean) => {
      if (!controlled) internal.value = value
      emit('update:open', value)
    }
    const guard = (action: () => void) => () => {
      if (!props.disabled) action()
    }
    const actions = {
      open: guard(() => setOpen(true)),
      close: guard(() => setOpen(false)),
      toggle: guard(() => setOpen(!isOpen.value)),
    }
    const attrs = computed(() => ({
      'data-state': isOpen.value ? 'open' : 'closed',
      ...stateAttrs({ empty: props.empty, disabled: props.disabled }),
    }))
    const slotProps = computed(() => ({ open: isOpen.value, empty: props.empty, stateAttrs: attrs.value, actions }))
    providePropertySection({ slotProps, disabled: computed(() => props.disabled) })
    return () =>
      h(
        CollapsibleRoot,
        {
          ...attrs.value,
          'data-slot': 'root',
          open: isOpen.value,
          disabled: props.disabled,
          unmountOnHide: props.unmountOnHide,
          'onUpdate:open': (value: boolean) => setOpen(value),
        },
        () => slots.default?.(slotProps.value),
      )
  },
})
