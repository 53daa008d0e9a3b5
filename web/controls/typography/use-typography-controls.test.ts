// @vitest-environment happy-dom
import { expect, it } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import { mountComposable } from '../test-support/mount-composable'
import { useTypographyControls } from './use-typography-controls'

function text(fields: Record<string, unknown>) {
  const { store } = testStore()
  const node = store.graph.createNode('TEXT', store.state.currentPageId, { text: 'Hi', ...fields })
  store.setSelectedIds(new Set([node.id]))
  const loads: string[] = []
  const { result } = mountComposable(store, () => useTypographyControls({ loader: { load: (family, style) => void loads.push(`${family} ${style}`) }, isLoaded: () => true }))
  return { store, id: node.id, controls: result, loads }
}

it('a typed font size on a styled text is one step whose undo restores the size and the style link', () => {
  const { store, id, controls } = text({ fontSize: 12, textStyleId: 'style:1' })
  controls.updateProp('fontSize', 20)
  expect(store.graph.getNode(id)?.textStyleId).toBeNull()
  controls.updateProp('fontSize', 24)
  controls.commitProp('fontSize', 24, 20)
  expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Change fontSize'])
  store.undo.undo()
  expect(store.graph.getNode(id)).toMatchObject({ fontSize: 12, textStyleId: 'style:1' })
  store.undo.redo()
  expect(store.graph.getNode(id)).toMatchObject({ fontSize: 24, textStyleId: null })
})

it.each([
  [600, 700],
  [800, 400],
  [400, 700],
])('bold toggles weight %i to %i and loads that style', async (weight, expected) => {
  const { store, id, controls, loads } = text({ fontWeight: weight, fontFamily: 'Inter' })
  await controls.toggleBold()
  expect(store.graph.getNode(id)?.fontWeight).toBe(expected)
  expect(store.undo.undoLabel).toBe('Change font weight')
  expect(loads).toEqual([`Inter ${expected === 700 ? 'Bold' : 'Regular'}`])
})

it('a formatting list toggles only what changed', async () => {
  const { store, id, controls } = text({ fontWeight: 700, textDecoration: 'NONE' })
  await controls.onFormattingChange(['bold', 'underline'])
  expect(store.graph.getNode(id)).toMatchObject({ fontWeight: 700, textDecoration: 'UNDERLINE' })
  expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Toggle underline'])
})
