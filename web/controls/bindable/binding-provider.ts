// What a bindable value needs from the document: its variables, the bindings of its targets, batching.
import { inject, provide, type Ref } from 'vue'
import type { Variable } from '../../model/graph/variables/variable-types'

export interface BindingTarget {
  nodeId: string
  path: string
}

export type BindingState = 'unbound' | 'bound' | 'mixed'

export interface BindingProvider {
  revision: Ref<number>
  listVariables(): Variable[]
  filterVariables(term: string): Variable[]
  getBound(target: BindingTarget): Variable | undefined
  getState(targets: readonly BindingTarget[]): BindingState
  resolve(variableId: string): unknown
  bind(target: BindingTarget, variableId: string): void
  unbind(target: BindingTarget): void
  create?(target: BindingTarget, value: unknown, name?: string): void
  setValue?(variableId: string, value: unknown): void
  runBatch?<T>(label: string, work: () => T): T
  beginBatch?(label: string): void
  commitBatch?(): void
  rollbackBatch?(): void
}

const PROVIDER_KEY = 'brivel-design-binding-provider'

export function provideBindingProvider(provider: BindingProvider): void {
  provide(PROVIDER_KEY, provider)
}

export function injectBindingProvider(): BindingProvider | null {
  return inject<BindingProvider | null>(PROVIDER_KEY, null)
}
