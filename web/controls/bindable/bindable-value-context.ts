// What a bindable value shares with the fields and swatches inside it.
import type { ComputedRef, Ref } from 'vue'
import type { Variable } from '../../model/graph/variables/variable-types'
import { createNamedContext } from '../context/create-context'
import type { BindingState } from './binding-provider'

export type BindingPolicy = 'detach-on-edit' | 'readonly-when-bound' | 'edit-variable'
export type MutationReason = 'edit' | 'scrub' | 'step'

export interface BindableValueContext {
  state: ComputedRef<BindingState>
  variable: ComputedRef<Variable | undefined>
  resolvedValue: ComputedRef<unknown>
  policy: ComputedRef<BindingPolicy>
  beginMutation(reason: MutationReason): boolean
  applyValue(value: unknown): boolean
  commitMutation(): void
  cancelMutation(): void
  /** The variable picker's state, for `BindableValuePicker`. */
  open: Ref<boolean>
  variables: ComputedRef<Variable[]>
  bind(variableId: string): void
}

export const bindableValueContext = createNamedContext<BindableValueContext>(
  'BindableValue',
  '[brivel-design] BindableValue part must be used inside BindableValueRoot',
)
