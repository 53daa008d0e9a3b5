// @vitest-environment happy-dom
import { expect, it } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import { mountComposable } from '../test-support/mount-composable'
import { axisSizing, sizingOptions } from './axis-sizing'
import { alignmentGrid } from './layout-tables'
import { useLayoutControls } from './use-layout-controls'

it('typing a width on a hugging frame records the fixed sizing first, then the width on commit', () => {
  const { store } = testStore()
  const frame = store.graph.createNode('FRAME', store.state.currentPageId, { layoutMode: 'HORIZONTAL', primaryAxisSizing: 'HUG', width: 100 })
  store.graph.createNode('RECTANGLE', frame.id, {})
  store.setSelectedIds(new Set([frame.id]))
  const { result: layout } = mountComposable(store, useLayoutControls)
  expect(layout.widthSizing.value).toBe('HUG')
  layout.updateAxisSize('width', 240)
  layout.updateAxisSize('width', 250)
  layout.commitAxisSize('width', 250, 100)
  expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Set width sizing', 'Change width'])
  expect(store.graph.getNode(frame.id)).toMatchObject({ primaryAxisSizing: 'FIXED', width: 250 })
  store.undo.undo()
  expect(store.graph.getNode(frame.id)?.width).toBe(100)
})

it('turning the automatic gap off aligns to the start', () => {
  const { store } = testStore()
  const frame = store.graph.createNode('FRAME', store.state.currentPageId, { layoutMode: 'VERTICAL', primaryAxisAlign: 'SPACE_BETWEEN' })
  store.setSelectedIds(new Set([frame.id]))
  const { result: layout } = mountComposable(store, useLayoutControls)
  layout.setGapAuto(false)
  expect(store.graph.getNode(frame.id)?.primaryAxisAlign).toBe('MIN')
  expect(store.undo.undoLabel).toBe('Set gap to fixed')
})

it.each([
  ['a rectangle outside auto layout', 'NONE', 0, false, ['FIXED']],
  ['a rectangle in auto layout', 'NONE', 0, true, ['FIXED', 'FILL']],
  ['a frame with children', 'NONE', 1, false, ['FIXED', 'HUG']],
  ['an auto-layout frame', 'HORIZONTAL', 0, false, ['FIXED', 'HUG', 'FILL']],
] as const)('the sizing options of %s', (_name, layoutMode, children, inAutoLayout, expected) => {
  const node = { layoutMode, childIds: Array(children).fill('x'), primaryAxisSizing: 'FIXED', counterAxisSizing: 'FIXED', layoutGrow: 0, layoutAlignSelf: 'AUTO' } as const
  expect(sizingOptions(node as never, inAutoLayout)).toEqual(expected)
})

it.each([
  [{ layoutMode: 'VERTICAL', primaryAxisSizing: 'HUG', counterAxisSizing: 'FIXED' }, false, 'FIXED', 'HUG'],
  [{ layoutMode: 'NONE', layoutGrow: 1, layoutAlignSelf: 'STRETCH' }, true, 'FILL', 'FILL'],
  [{ layoutMode: 'NONE', layoutGrow: 1, layoutAlignSelf: 'STRETCH' }, false, 'FIXED', 'FIXED'],
] as const)('%j (in auto layout %s) sizes width %s and height %s', (fields, inAutoLayout, width, height) => {
  const node = { childIds: [], primaryAxisSizing: 'FIXED', counterAxisSizing: 'FIXED', layoutGrow: 0, layoutAlignSelf: 'AUTO', ...fields }
  expect([axisSizing(node as never, 'width', inAutoLayout), axisSizing(node as never, 'height', inAutoLayout)]).toEqual([width, height])
})

it('a column walks its main axis down the rows, a row along each row', () => {
  expect(alignmentGrid('VERTICAL')[1]).toEqual({ primary: 'MIN', counter: 'CENTER' })
  expect(alignmentGrid('HORIZONTAL')[1]).toEqual({ primary: 'CENTER', counter: 'MIN' })
  expect(alignmentGrid('VERTICAL')[3]).toEqual({ primary: 'CENTER', counter: 'MIN' })
})
