// One interaction with a bindable value (a typed entry, a drag, a step) as one mutation of the document.
import type { ComputedRef } from 'vue'
import type { Variable } from '../../model/graph/variables/variable-types'
import type { BindingProvider, BindingState, BindingTarget } from './binding-provider'
import type { BindingPolicy } from './bindable-value-context'

interface MutationSources {
  provider: BindingProvider
  targets: () => readonly BindingTarget[]
  state: ComputedRef<BindingState>
  variable: ComputedRef<Variable | undefined>
  policy: ComputedRef<BindingPolicy>
  batchLabel: () => string
}

export function createBindableMutation({ provider, targets, state, variable, policy, batchLabel }: MutationSources) {
  let running = false
  let batched = false
  let detached = false
  let remembered: { target: BindingTarget; variableId: string }[] = []
  let rememberedValue: unknown
  let rememberedVariable: Variable | undefined

  const canWriteVariable = () => variable.value !== undefined && provider.setValue !== undefined

  function end(): void {
    running = false
    batched = false
    detached = false
    remembered = []
  }

  return {
    get running() {
      return running
    },
    begin(): boolean {
      if (running) return true
      if (state.value === 'bound' && policy.value === 'readonly-when-bound') return false
      if (state.value === 'bound' && policy.value === 'edit-variable' && !canWriteVariable()) return false
      running = true
      if (state.value !== 'unbound') {
        remembered = targets().flatMap((target) => {
          const bound = provider.getBound(target)
          return bound ? [{ target, variableId: bound.id }] : []
        })
      }
      rememberedVariable = variable.value
      rememberedValue = rememberedVariable ? provider.resolve(rememberedVariable.id) : undefined
      batched = Boolean(provider.beginBatch && provider.commitBatch && provider.rollbackBatch)
      if (batched) provider.beginBatch?.(batchLabel())
      if (state.value === 'mixed' || (state.value === 'bound' && policy.value === 'detach-on-edit')) {
        for (const target of targets()) provider.unbind(target)
        detached = true
      }
      return true
    },
    apply(value: unknown): boolean {
      if (!running || policy.value !== 'edit-variable' || !canWriteVariable()) return false
      provider.setValue?.((variable.value as Variable).id, value)
      return true
    },
    commit(): void {
      if (!running) return
      if (batched) provider.commitBatch?.()
      end()
    },
    cancel(): void {
      if (!running) return
      if (batched) provider.rollbackBatch?.()
      else if (detached) for (const { target, variableId } of remembered) provider.bind(target, variableId)
      else if (policy.value === 'edit-variable' && rememberedVariable) provider.setValue?.(rememberedVariable.id, rememberedValue)
      end()
    },
  }
}
