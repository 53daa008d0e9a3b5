// Decides what an edit of a value does to its variable binding: detach it, refuse, or write the variable.
import { computed, defineComponent, onBeforeUnmount, ref, type PropType } from 'vue'
import { stateAttrs } from '../context/state-attrs'
import { injectBindingProvider, type BindingProvider, type BindingTarget } from './binding-provider'
import { bindableValueContext, type BindingPolicy } from './bindable-value-context'
import { createBindableMutation } from './use-bindable-mutation'

export const BindableValueRoot = defineComponent({
  name: 'BindableValueRoot',
  props: {
    provider: { type: Object as PropType<BindingProvider>, default: undefined },
    targets: { type: Array as PropType<BindingTarget[]>, default: () => [] },
    value: { type: null as unknown as PropType<unknown>, default: undefined },
    policy: { type: String as PropType<BindingPolicy>, default: 'detach-on-edit' },
    batchLabel: { type: String, default: 'Edit bound value' },
  },
  setup(props, { slots }) {
    const injected = injectBindingProvider()
    const provider = props.provider ?? injected
    if (!provider) throw new Error('[brivel-design] BindableValueRoot requires a provider prop or provideBindingProvider()')

    const state = computed(() => {
      void provider.revision.value
      return provider.getState(props.targets)
    })
    const variable = computed(() => {
      void provider.revision.value
      const first = props.targets[0]
      return state.value === 'bound' && first ? provider.getBound(first) : undefined
    })
    const resolvedValue = computed(() => {
      void provider.revision.value
      return variable.value ? provider.resolve(variable.value.id) : undefined
    })
    const policy = computed(() => props.policy)
    const open = ref(false)
    const searchTerm = ref('')
    const variables = computed(() => {
      void provider.revision.value
      return provider.filterVariables(searchTerm.value)
    })

    const mutation = createBindableMutation({
      provider,
      targets: () => props.targets,
      state,
      variable,
      policy,
      batchLabel: () => props.batchLabel,
    })
    const batch = (label: string, work: () => void) => (provider.runBatch ? provider.runBatch(label, work) : work())

    const actions = {
      bind(variableId: string) {
        batch('Bind variable', () => props.targets.forEach((target) => provider.bind(target, variableId)))
        open.value = false
      },
      unbind() {
        batch('Unbind variable', () => props.targets.forEach((target) => provider.unbind(target)))
      },
      create(name?: string) {
        const first = props.targets[0]
        if (!provider.create || !first) return
        batch('Create and bind variable', () => provider.create?.(first, props.value, name))
        open.value = false
      },
      openPicker: () => void (open.value = true),
      closePicker: () => void (open.value = false),
      togglePicker: () => void (open.value = !open.value),
      setSearchTerm: (text: string) => void (searchTerm.value = text),
      beginMutation: mutation.begin,
      applyValue: mutation.apply,
      commitMutation: mutation.commit,
      cancelMutation: mutation.cancel,
    }

    bindableValueContext.provide({
      state,
      variable,
      resolvedValue,
      policy,
      beginMutation: mutation.begin,
      applyValue: mutation.apply,
      commitMutation: mutation.commit,
      cancelMutation: mutation.cancel,
      open,
      variables,
      bind: actions.bind,
    })
    onBeforeUnmount(() => mutation.cancel())

    const slotProps = computed(() => ({
      state: state.value,
      variable: variable.value,
      resolvedValue: resolvedValue.value,
      policy: policy.value,
      open: open.value,
      searchTerm: searchTerm.value,
      variables: variables.value,
      stateAttrs: {
        ...stateAttrs({ unbound: state.value === 'unbound', bound: state.value === 'bound', mixed: state.value === 'mixed', 'picker-open': open.value }),
        'data-policy': policy.value,
      },
      actions,
    }))
    return () => slots.default?.(slotProps.value)
  },
})
