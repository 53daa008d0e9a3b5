// @vitest-environment happy-dom
import { expect, test } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import { solidFill } from '../../model/graph/nodes/color'
import { mountComposable } from '../test-support/mount-composable'
import { useColorVariableProvider } from './use-color-variable-provider'

const red = { r: 1, g: 0, b: 0, a: 1 }

function setup() {
  const { store } = testStore()
  const page = store.state.currentPageId
  const ids = [0, 1].map(() => store.graph.createNode('RECTANGLE', page, { fills: [solidFill(red)] }).id)
  const { result: provider } = mountComposable(store, useColorVariableProvider)
  return { store, ids, provider, target: (k: number) => ({ nodeId: ids[k]!, path: 'fills/0/color' }) }
}

test('creating a colour variable makes a "Colors" collection once, names blank entries "New color" and binds the target', () => {
  const { store, provider, target } = setup()
  provider.create?.(target(0), red, '  ')
  provider.create?.(target(1), red, 'Brand')
  const collections = [...store.graph.variableCollections.values()]
  expect(collections.map((collection) => [collection.name, collection.modes])).toEqual([['Colors', [{ modeId: 'default', name: 'Mode 1' }]]])
  expect(collections[0]!.id).toMatch(/^col:[0-9a-f]{16}$/u)
  const variables = provider.listVariables()
  expect(variables.map((variable) => variable.name)).toEqual(['New color', 'Brand'])
  expect(variables[0]!.id).toMatch(/^var:[0-9a-f]{16}$/u)
  expect(provider.getBound(target(1))?.id).toBe(variables[1]!.id)
  expect(provider.resolve(variables[1]!.id)).toEqual(red)
})

test('a new value is written into every mode; a value that is no colour is refused', () => {
  const { store, provider, target } = setup()
  provider.create?.(target(0), red, 'Brand')
  const variable = provider.listVariables()[0]!
  store.variables.addMode(variable.collectionId, 'Dark')
  const blue = { r: 0, g: 0, b: 1, a: 0.5 }
  provider.setValue?.(variable.id, blue)
  provider.setValue?.(variable.id, 'blue')
  expect(Object.values(store.graph.variables.get(variable.id)!.valuesByMode)).toEqual([blue, blue])
})
