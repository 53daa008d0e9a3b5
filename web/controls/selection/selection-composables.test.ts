// @vitest-environment happy-dom
import { expect, it } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import { mountComposable } from '../test-support/mount-composable'
import { MIXED } from './mixed'
import { selectionCapabilities } from './selection-capabilities'
import { useNodeProperties } from './use-node-properties'

const fill = (visible = true) => ({ type: 'SOLID' as const, color: { r: 1, g: 0, b: 0, a: 1 }, opacity: 1, visible })

function selectedRectangles(fields: Record<string, unknown>[]) {
  const { store } = testStore()
  const ids = fields.map((own) => store.graph.createNode('RECTANGLE', store.state.currentPageId, own).id)
  store.setSelectedIds(new Set(ids))
  const { result } = mountComposable(store, useNodeProperties)
  return { store, ids, props: result }
}

it('with nothing selected every key is mixed and there is no active node', () => {
  const { props } = selectedRectangles([])
  expect(props.merged('opacity')).toBe(MIXED)
  expect(props.activeNode.value).toBeNull()
})

it('equal but separate fill lists merge to mixed, while the list is not mixed', () => {
  const { props } = selectedRectangles([{ fills: [fill()] }, { fills: [fill()] }])
  expect(props.merged('fills')).toBe(MIXED)
  expect(props.isArrayMixed('fills')).toBe(false)
  expect(props.prop('opacity').value).toBe(1)
})

it('a visibility toggle of a second fill changes only the node that has one', () => {
  const { store, ids, props } = selectedRectangles([{ fills: [fill()] }, { fills: [fill(), fill()] }])
  props.toggleArrayVisibility('fills', 1)
  expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Toggle fills visibility'])
  expect(store.graph.getNode(ids[1]!)?.fills[1]?.visible).toBe(false)
})

it('the view follows the document after a change', () => {
  const { store, ids, props } = selectedRectangles([{ opacity: 0.5 }])
  store.updateNodeWithUndo(ids[0]!, { opacity: 0.3 })
  expect(props.merged('opacity')).toBe(0.3)
})

it.each([
  ['one node cannot be grouped', [{}], 'canGroup', false],
  ['two nodes can be grouped', [{}, {}], 'canGroup', true],
  ['an image fill stops a boolean operation', [{}, { fills: [{ ...fill(), type: 'IMAGE' }] }], 'canBooleanOperation', false],
  ['two plain shapes allow one', [{}, {}], 'canBooleanOperation', true],
  ['pasting is always possible', [], 'canPaste', true],
  ['nothing selected cannot be copied', [], 'canCopy', false],
] as const)('%s', (_name, fields, capability, expected) => {
  const { store } = selectedRectangles([...fields])
  expect(selectionCapabilities(store)[capability]).toBe(expected)
})

it('undo is possible while a vector is edited, even with an empty history', () => {
  const { store } = selectedRectangles([{}])
  expect(selectionCapabilities(store).canUndo).toBe(false)
  store.state.nodeEditState = {} as never
  expect(selectionCapabilities(store).canUndo).toBe(true)
})
