// The binding provider for colours: binds colour fields, creates colour variables, writes every mode.
import type { EditorStore } from '../../model/editor/store/editor-store'
import type { Color } from '../../model/graph/nodes/basic-types'
import { resolveColorVariable } from '../../model/graph/variables/variable-resolution'
import type { BindingProvider, BindingTarget } from './binding-provider'
import { COLOR_VARIABLE, createBoundVariable } from './create-bound-variable'
import { useVariableProvider, writeEveryMode } from './use-variable-provider'

function isColor(value: unknown): value is Color {
  if (typeof value !== 'object' || value === null) return false
  const channels = value as Record<string, unknown>
  return ['r', 'g', 'b', 'a'].every((channel) => typeof channels[channel] === 'number' && Number.isFinite(channels[channel]))
}

function createColorVariable(store: EditorStore, target: BindingTarget, value: unknown, name?: string): void {
  if (isColor(value)) createBoundVariable(store, COLOR_VARIABLE, target, { ...value }, name)
}

export function useColorVariableProvider(): BindingProvider {
  return useVariableProvider({
    type: 'COLOR',
    resolve: (store, variableId) => resolveColorVariable(store.graph, variableId),
    create: createColorVariable,
    setValue: (store, variableId, value) => {
      if (isColor(value)) writeEveryMode(store, variableId, value)
    },
  })
}
