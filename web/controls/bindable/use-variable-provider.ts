// Binding providers over the editor: the variables of one type and the bindings of node fields.
import { computed } from 'vue'
import { deepCopy } from '../../model/graph/copying/deep-copy'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { resolveNumberVariable } from '../../model/graph/variables/variable-resolution'
import type { Variable, VariableType } from '../../model/graph/variables/variable-types'
import { useEditor } from '../../canvas/editor-injection'
import { openHeldBatch, type HeldBatch } from '../../model/editor/undo/held-batch'
import type { BindingProvider, BindingTarget } from './binding-provider'
import { createBoundVariable, NUMBER_VARIABLE } from './create-bound-variable'
import { bindingState, filterVariablesByName } from './variable-search'

export interface VariableProviderConfig {
  type: VariableType
  resolve(store: EditorStore, variableId: string): unknown
  create?(store: EditorStore, target: BindingTarget, value: unknown, name?: string): void
  setValue?(store: EditorStore, variableId: string, value: unknown): void
}

export function useVariableProvider(config: VariableProviderConfig): BindingProvider {
  const store = useEditor()
  const revision = computed(() => store.state.sceneVersion)
  const held: HeldBatch[] = []
  const listVariables = () => [...store.graph.variables.values()].filter((variable) => variable.type === config.type)
  const getBound = (target: BindingTarget): Variable | undefined => {
    const id = store.graph.getNode(target.nodeId)?.boundVariables?.[target.path]
    return id === undefined ? undefined : store.graph.variables.get(id)
  }
  const provider: BindingProvider = {
    revision,
    listVariables,
    filterVariables: (term) => filterVariablesByName(listVariables(), term),
    getBound,
    getState(targets) {
      void revision.value
      return bindingState(targets.map((target) => getBound(target)?.id))
    },
    resolve: (variableId) => config.resolve(store, variableId),
    bind: (target, variableId) => store.bindVariable(target.nodeId, target.path, variableId),
    unbind: (target) => store.unbindVariable(target.nodeId, target.path),
    runBatch: (label, work) => store.undo.runBatch(label, work, undefined, 'user'),
    beginBatch: (label) => void held.push(openHeldBatch(store.undo, label, true)),
    commitBatch: () => held.pop()?.close(true),
    rollbackBatch: () => held.pop()?.close(false),
  }
  const { create, setValue } = config
  if (create) provider.create = (target, value, name) => create(store, target, value, name)
  if (setValue) provider.setValue = (variableId, value) => setValue(store, variableId, value)
  return provider
}

/** Writes a copy of the value into every mode of the variable's collection. */
export function writeEveryMode(store: EditorStore, variableId: string, value: unknown): void {
  const variable = store.graph.variables.get(variableId)
  const collection = variable && store.graph.variableCollections.get(variable.collectionId)
  if (!collection) return
  for (const mode of collection.modes) store.variables.updateVariableValue(variableId, mode.modeId, deepCopy(value) as never)
}

export function useNumberVariableProvider(): BindingProvider {
  return useVariableProvider({
    type: 'FLOAT',
    resolve: (store, variableId) => resolveNumberVariable(store.graph, variableId),
    create: (store, target, value, name) => {
      if (typeof value === 'number' && Number.isFinite(value)) createBoundVariable(store, NUMBER_VARIABLE, target, value, name)
    },
    setValue: (store, variableId, value) => {
      if (typeof value === 'number' && Number.isFinite(value)) writeEveryMode(store, variableId, value)
    },
  })
}
