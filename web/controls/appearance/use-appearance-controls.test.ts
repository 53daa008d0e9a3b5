// @vitest-environment happy-dom
import { expect, it } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import { MIXED } from '../selection/mixed'
import { mountComposable } from '../test-support/mount-composable'
import { useAppearanceControls } from './use-appearance-controls'

function selected(fields: Record<string, unknown>[]) {
  const { store } = testStore()
  const ids = fields.map((own) => store.graph.createNode('RECTANGLE', store.state.currentPageId, own).id)
  store.setSelectedIds(new Set(ids))
  const { result } = mountComposable(store, useAppearanceControls)
  return { store, ids, controls: result, read: (key: string) => ids.map((id) => (store.graph.getNode(id) as unknown as Record<string, unknown>)[key]) }
}

it.each([
  [[0.25, 0.5], MIXED],
  [[0.25, 0.25], 25],
  [[], MIXED],
])('opacities %j read %s', (opacities, expected) => {
  const { controls } = selected(opacities.map((opacity) => ({ opacity })))
  expect(controls.opacityPercent.value).toBe(expected)
})

it('a scrub of three nodes records one step per node, each undoing to its own value', () => {
  const { store, controls, read } = selected([{ opacity: 0.2 }, { opacity: 0.4 }, { opacity: 0.6 }])
  controls.updateProp('opacity', 0.8)
  controls.updateProp('opacity', 1)
  expect(store.undo.undoStack).toHaveLength(0)
  controls.commitProp('opacity', 1, 0.2)
  expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Change opacity', 'Change opacity', 'Change opacity'])
  expect(read('opacity')).toEqual([1, 1, 1])
  for (let k = 0; k < 3; k++) store.undo.undo()
  expect(read('opacity')).toEqual([0.2, 0.4, 0.6])
})

it('a corner-radius drag on three nodes commits one entry whose undo restores each radius', () => {
  const { store, controls, read } = selected([{ cornerRadius: 2 }, { cornerRadius: 4 }, { cornerRadius: 6 }])
  controls.updateCornerProp('cornerRadius', 10)
  controls.updateCornerProp('cornerRadius', 12)
  controls.commitCornerProp('cornerRadius', 12, 0)
  expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Change cornerRadius'])
  expect(read('cornerRadius')).toEqual([12, 12, 12])
  store.undo.undo()
  expect(read('cornerRadius')).toEqual([2, 4, 6])
  store.undo.redo()
  expect(read('cornerRadius')).toEqual([12, 12, 12])
})

it('a hidden and a visible node read mixed and toggle to both visible in one step', () => {
  const { store, controls, read } = selected([{ visible: false }, { visible: true }])
  expect(controls.visibilityState.value).toBe('mixed')
  controls.toggleVisibility()
  expect(read('visible')).toEqual([true, true])
  expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Toggle visibility'])
})

it('switching corners on writes each node its own radius; off takes the top-left radius', () => {
  const { controls, read } = selected([{ cornerRadius: 3 }, { cornerRadius: 5 }])
  controls.toggleIndependentCorners()
  expect(read('topRightRadius')).toEqual([3, 5])
  expect(read('independentCorners')).toEqual([true, true])
  controls.toggleIndependentCorners()
  expect(read('independentCorners')).toEqual([false, false])
})
