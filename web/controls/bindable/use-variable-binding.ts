// Binding one paint or field path of nodes to variables of one type, with search.
import { computed, ref } from 'vue'
import type { Color } from '../../model/graph/nodes/basic-types'
import { hasKey } from '../../model/graph/nodes/dict'
import type { Variable, VariableType } from '../../model/graph/variables/variable-types'
import { useEditor } from '../../canvas/editor-injection'
import { sceneComputed } from '../selection/scene-computed'
import { COLOR_VARIABLE, createBoundVariable } from './create-bound-variable'
import { bindingState, filterVariablesByName } from './variable-search'

export interface VariableBindingOptions {
  type: VariableType
  /** A fixed path, or the path of paint `index`. */
  path: string | ((index: number) => string)
}

export function useVariableBinding(options: VariableBindingOptions) {
  const store = useEditor()
  const searchTerm = ref('')
  const variables = sceneComputed(store, () => [...store.graph.variables.values()].filter((variable) => variable.type === options.type))
  const bindingPath = (index = 0) => (typeof options.path === 'string' ? options.path : options.path(index))
  const boundId = (nodeId: string, index: number): string | undefined => {
    const bound = store.graph.getNode(nodeId)?.boundVariables
    const path = bindingPath(index)
    return bound && hasKey(bound, path) ? bound[path] : undefined
  }
  return {
    store,
    searchTerm,
    variables,
    filteredVariables: computed(() => filterVariablesByName(variables.value, searchTerm.value)),
    bindingPath,
    getBoundVariable(nodeId: string, index = 0): Variable | undefined {
      const id = boundId(nodeId, index)
      return id === undefined ? undefined : store.graph.variables.get(id)
    },
    getBindingState: (nodeIds: readonly string[], index = 0) => bindingState(nodeIds.map((id) => boundId(id, index))),
    bindVariable: (nodeId: string, variableId: string, index = 0) => store.bindVariable(nodeId, bindingPath(index), variableId),
    unbindVariable: (nodeId: string, index = 0) => store.unbindVariable(nodeId, bindingPath(index)),
  }
}

/** Colour bindings of the paints of one list (`fills`, `strokes`): path list/i/color. */
export function useColorVariableBinding(listName: string) {
  const binding = useVariableBinding({ type: 'COLOR', path: (index) => `${listName}/${index}/color` })
  return {
    ...binding,
    colorVariables: binding.variables,
    bindVariable: (nodeId: string, index: number, variableId: string) => binding.bindVariable(nodeId, variableId, index),
    unbindVariable: (nodeId: string, index: number) => binding.unbindVariable(nodeId, index),
    /** One undo entry "Create variable": the collection when new, the variable and the binding. */
    createAndBindVariable: (nodeId: string, index: number, color: Color, name = 'New color') =>
      createBoundVariable(binding.store, COLOR_VARIABLE, { nodeId, path: binding.bindingPath(index) }, { ...color }, name),
  }
}
