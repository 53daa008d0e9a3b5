// @vitest-environment happy-dom
import { expect, it } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import { mountComposable } from '../test-support/mount-composable'
import { useMaskControls } from './use-mask-controls'

it.each([
  [true, 'ALPHA', 'LUMINANCE', ['Change mask type']],
  [true, 'VECTOR', 'VECTOR', []],
  [false, 'ALPHA', 'LUMINANCE', []],
] as const)('mask %s of type %s set to %s records %j', (isMask, maskType, next, labels) => {
  const { store } = testStore()
  const id = store.graph.createNode('RECTANGLE', store.state.currentPageId, { isMask, maskType }).id
  store.setSelectedIds(new Set([id]))
  const { result: mask } = mountComposable(store, useMaskControls)
  expect(mask.active.value).toBe(isMask)
  mask.setMaskType(next)
  expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(labels)
})
