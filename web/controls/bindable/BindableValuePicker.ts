// The combobox of variables a bindable value can be bound to; the root filters, this only shows.
import { ComboboxRoot } from 'reka-ui'
import { computed, defineComponent, h } from 'vue'
import { bindableValueContext } from './bindable-value-context'

export const BindableValuePicker = defineComponent({
  name: 'BindableValuePicker',
  inheritAttrs: false,
  setup(_props, { slots, attrs }) {
    const context = bindableValueContext.use()
    const boundId = computed(() => context.variable.value?.id)
    return () =>
      h(
        ComboboxRoot,
        {
          ...attrs,
          open: context.open.value,
          modelValue: boundId.value,
          ignoreFilter: true,
          'onUpdate:open': (open: boolean) => void (context.open.value = open),
          'onUpdate:modelValue': (value: unknown) => {
            if (typeof value === 'string') context.bind(value)
          },
        },
        () => slots.default?.({ variables: context.variables.value, open: context.open.value }),
      )
  },
})
