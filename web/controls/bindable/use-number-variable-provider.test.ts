// @vitest-environment happy-dom
import { expect, it } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import { mountComposable } from '../test-support/mount-composable'
import { useNumberVariableProvider } from './use-variable-provider'

it('creating a number variable for a field makes "Numbers" with the value, bound, as one step', () => {
  const { store } = testStore()
  const id = store.graph.createNode('RECTANGLE', store.state.currentPageId, { x: 12 }).id
  const { result: provider } = mountComposable(store, useNumberVariableProvider)
  provider.create?.({ nodeId: id, path: 'x' }, 12, 'Gap')
  provider.create?.({ nodeId: id, path: 'y' }, Number.NaN)
  const [collection] = [...store.graph.variableCollections.values()]
  expect(collection?.name).toBe('Numbers')
  expect(provider.getBound({ nodeId: id, path: 'x' })).toMatchObject({ name: 'Gap', type: 'FLOAT', valuesByMode: { default: 12 } })
  expect(provider.filterVariables('ga').map((variable) => variable.name)).toEqual(['Gap'])
  expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Create variable'])
})
