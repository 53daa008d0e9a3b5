// @vitest-environment happy-dom
import { expect, it } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import { mountComposable } from '../test-support/mount-composable'
import { useColorVariableBinding } from './use-variable-binding'
import { nameContains } from './variable-search'

const red = { r: 1, g: 0, b: 0, a: 1 }

function rectangles() {
  const { store } = testStore()
  const page = store.state.currentPageId
  const ids = [0, 1].map(() => store.graph.createNode('RECTANGLE', page, { fills: [{ type: 'SOLID', color: red, opacity: 1, visible: true }] }).id)
  const { result } = mountComposable(store, () => useColorVariableBinding('fills'))
  return { store, ids: ids as [string, string], binding: result }
}

it('creating and binding a colour makes "Colors" once, reuses it, and is one undo entry each', () => {
  const { store, ids, binding } = rectangles()
  const first = binding.createAndBindVariable(ids[0], 0, red, '  ') as string
  const second = binding.createAndBindVariable(ids[1], 0, red, 'Brand')
  const collections = [...store.graph.variableCollections.values()]
  expect(collections.map((collection) => collection.name)).toEqual(['Colors'])
  expect(collections[0]?.variableIds).toEqual([first, second])
  expect(store.graph.variables.get(first)).toMatchObject({ name: 'New color', type: 'COLOR' })
  expect(first).toMatch(/^var:[0-9a-f]{16}$/)
  expect(store.graph.getNode(ids[0])?.boundVariables['fills/0/color']).toBe(first)
  expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Create variable', 'Create variable'])

  store.undo.undo()
  store.undo.undo()
  expect(store.graph.variableCollections.size).toBe(0)
  expect(store.graph.variables.size).toBe(0)
  expect(store.graph.getNode(ids[0])?.boundVariables['fills/0/color']).toBeUndefined()
})

it('a missing node or a refused binding leaves nothing behind', () => {
  const { store, binding } = rectangles()
  expect(binding.createAndBindVariable('0:missing', 0, red)).toBeNull()
  expect(() => binding.createAndBindVariable(store.state.currentPageId, 5, red)).toThrow()
  expect(store.graph.variables.size + store.graph.variableCollections.size).toBe(0)
  expect(store.undo.undoStack).toEqual([])
})

it.each([
  ['no nodes', [], 'unbound'],
  ['two unbound nodes', [undefined, undefined], 'unbound'],
  ['one of two bound', ['v', undefined], 'mixed'],
  ['both bound to one variable', ['v', 'v'], 'bound'],
] as const)('the binding state of %s', (_name, bound, expected) => {
  const { ids, binding } = rectangles()
  const variable = binding.createAndBindVariable(ids[0], 0, red) as string
  binding.unbindVariable(ids[0], 0)
  bound.forEach((entry, k) => entry && binding.bindVariable(ids[k]!, 0, variable))
  expect(binding.getBindingState(ids.slice(0, bound.length), 0)).toBe(expected)
})

it.each([
  ['Primary Blue', 'blue', true],
  ['Café', 'cafe', true],
  ['Red', 'blue', false],
  ['Red', '', true],
])('%s contains %s: %s', (name, term, expected) => {
  expect(nameContains(name, term)).toBe(expected)
})
