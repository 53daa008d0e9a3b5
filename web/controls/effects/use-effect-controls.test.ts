// @vitest-environment happy-dom
import { expect, it } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import { mountComposable } from '../test-support/mount-composable'
import { createDefaultEffect, expandedAfterRemove, typeChanges } from './effect-options'
import { useEffectControls } from './use-effect-controls'

it('a scrub and its commit are one step that undoes the effects and the style link', () => {
  const { store } = testStore()
  const node = store.graph.createNode('RECTANGLE', store.state.currentPageId, { effects: [createDefaultEffect()], effectStyleId: 'style:fx' })
  const { result: effects } = mountComposable(store, useEffectControls)
  effects.scrubEffect(node, 0, { radius: 8 })
  effects.scrubEffect(node, 0, { radius: 12 })
  effects.commitEffect(node, 0, { radius: 16 })
  expect(store.graph.getNode(node.id)?.effects[0]?.radius).toBe(16)
  expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Change effect'])
  store.undo.undo()
  expect(store.graph.getNode(node.id)).toMatchObject({ effects: [{ radius: 4 }], effectStyleId: 'style:fx' })
  effects.commitEffect(node, 0, { radius: 2 })
  expect(store.undo.undoStack).toHaveLength(1)
})

it.each([
  ['LAYER_BLUR', 'DROP_SHADOW', { type: 'DROP_SHADOW', offset: { x: 0, y: 4 }, spread: 0 }],
  ['DROP_SHADOW', 'INNER_SHADOW', { type: 'INNER_SHADOW' }],
  ['DROP_SHADOW', 'LAYER_BLUR', { type: 'LAYER_BLUR', offset: { x: 0, y: 0 }, spread: 0 }],
] as const)('changing %s to %s writes %j', (from, to, expected) => {
  expect(typeChanges(from, to)).toEqual(expected)
})

it.each([
  [3, 1, 2],
  [1, 1, null],
  [0, 1, 0],
  [null, 0, null],
])('open effect %s after removing %s is %s', (open, removed, expected) => {
  expect(expandedAfterRemove(open, removed)).toBe(expected)
})
