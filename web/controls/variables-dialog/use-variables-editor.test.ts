// @vitest-environment happy-dom
import { expect, it } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import { mountComposable } from '../test-support/mount-composable'
import { useVariablesTable } from './use-variables-table'
import { parseVariableValue } from './variable-values'

function openDialog() {
  const { store } = testStore()
  const { result } = mountComposable(store, useVariablesTable)
  return { store, dialog: result }
}

it('collections, modes and variables are added and removed, and the first remaining collection becomes active', () => {
  const { store, dialog } = openDialog()
  expect(dialog.activeCollection.value).toBeNull()
  expect(dialog.addVariable('COLOR')).toBeUndefined()

  dialog.addCollection()
  const first = dialog.activeCollectionId.value
  expect(first).toMatch(/^col:[0-9a-f]{16}$/)
  expect(dialog.activeCollection.value).toMatchObject({ name: 'New collection', defaultModeId: 'default', modes: [{ modeId: 'default', name: 'Mode 1' }] })
  dialog.addMode()
  const color = dialog.addVariable() as string
  const number = dialog.addVariable('FLOAT') as string
  expect(dialog.variables.value.map((variable) => [variable.name, Object.values(variable.valuesByMode)])).toEqual([
    ['New color', [{ r: 0, g: 0, b: 0, a: 1 }, { r: 0, g: 0, b: 0, a: 1 }]],
    ['New number', [0, 0]],
  ])
  dialog.setSearchTerm('NUM')
  expect(dialog.variables.value.map((variable) => variable.id)).toEqual([number])
  dialog.setSearchTerm('')

  dialog.addCollection()
  const second = dialog.activeCollectionId.value
  dialog.addCollection()
  dialog.setActiveCollection(second)
  dialog.removeCollection(second)
  expect(dialog.activeCollectionId.value).toBe(first)
  dialog.removeVariable(color)
  expect(dialog.variables.value.map((variable) => variable.id)).toEqual([number])
  dialog.removeCollection(first)
  dialog.removeCollection(dialog.activeCollectionId.value)
  expect(dialog.activeCollection.value).toBeNull()
  expect(store.graph.variables.size).toBe(0)
})

it('a colour value that is no hex colour changes nothing; an alias to a deleted variable shows "→ ?"', () => {
  const { store, dialog } = openDialog()
  dialog.addCollection()
  const id = dialog.addVariable('COLOR') as string
  const variable = store.graph.variables.get(id)!
  for (const text of ['zz', '#ff000', '']) {
    const value = parseVariableValue(variable, text)
    if (value !== undefined) dialog.updateVariableValue(id, 'default', value)
  }
  expect(dialog.formatModeValue(store.graph.variables.get(id)!, 'default')).toBe('000000')
  dialog.updateVariableValue(id, 'default', parseVariableValue(variable, 'ff8000')!)
  expect(dialog.formatModeValue(store.graph.variables.get(id)!, 'default')).toBe('FF8000')
  dialog.updateVariableValue(id, 'default', { aliasId: 'var:gone' })
  expect(dialog.formatModeValue(store.graph.variables.get(id)!, 'default')).toBe('→ ?')
})

it('renaming a collection in place commits through the dialog', () => {
  const { store, dialog } = openDialog()
  dialog.addCollection()
  const id = dialog.activeCollectionId.value
  dialog.startRenameCollection(id)
  const input = Object.assign(document.createElement('input'), { value: '  Brand  ' })
  dialog.collectionRename.commit(id, input)
  expect(store.graph.variableCollections.get(id)?.name).toBe('Brand')
  expect(dialog.collectionRename.editingId.value).toBeNull()
})

it.each([
  ['FLOAT', 'abc', undefined],
  ['FLOAT', ' 2.5 ', 2.5],
  ['FLOAT', '', undefined],
  ['BOOLEAN', 'TRUE', true],
  ['BOOLEAN', 'yes', false],
  ['STRING', ' a ', ' a '],
  ['COLOR', '#00ff00', { r: 0, g: 1, b: 0, a: 1 }],
  ['COLOR', 'zz', undefined],
] as const)('a %s variable reads %j as %j', (type, text, expected) => {
  expect(parseVariableValue({ type }, text)).toEqual(expected)
})
