import { describe, expect, it } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import type { NodeChanges } from '../../model/graph/nodes/node-types'
import { autoLayoutHoverAt } from './auto-layout-hover'
import { usePaddingEdit } from './padding-edit'

/** A selected horizontal auto-layout frame 300 × 100, padding 10, two 100 × 80 children, spacing 10. */
function setup(frameFields: NodeChanges = {}, childCount = 2) {
  const { store } = testStore()
  const graph = store.graph
  const frame = graph.createNode('FRAME', store.state.currentPageId, {
    x: 0, y: 0, width: 300, height: 100, layoutMode: 'HORIZONTAL', itemSpacing: 10,
    paddingTop: 10, paddingRight: 10, paddingBottom: 10, paddingLeft: 10, ...frameFields,
  })
  for (let k = 0; k < childCount; k++) graph.createNode('RECTANGLE', frame.id, { x: 10 + 110 * k, y: 10, width: 100, height: 80 })
  store.select([frame.id])
  return { store, graph, frame }
}

describe('autoLayoutHoverAt', () => {
  it.each([
    [115, 50, 'spacing-value', null, 0],
    [108, 15, 'spacing', null, 0],
    [150, 5, 'padding-value', 'top', -1],
    [60, 5, 'padding', 'top', -1],
    [150, 50, 'children', null, 1],
    [292, 20, 'padding', 'right', -1],
    [250, 50, 'frame', null, -1],
  ])('(%s, %s) is %s %s %s', (x, y, kind, side, index) => {
    const { store, frame } = setup()
    expect(autoLayoutHoverAt(x, y, store)).toEqual({ nodeId: frame.id, kind, side, index })
  })

  it.each<[string, NodeChanges, number]>([
    ['spacing 0', { itemSpacing: 0 }, 2],
    ['one flow child', {}, 1],
  ])('with %s no gap is hit', (_name, fields, children) => {
    const { store } = setup(fields, children)
    expect(autoLayoutHoverAt(115, 50, store)?.kind).not.toMatch(/^spacing/)
  })

  it.each<[string, NodeChanges, number, number]>([
    ['outside the frame', {}, 320, 50],
    ['a frame without auto layout', { layoutMode: 'NONE' }, 150, 50],
    ['a grid', { layoutMode: 'GRID' }, 150, 50],
  ])('gives nothing for %s', (_name, fields, x, y) => {
    const { store } = setup(fields)
    expect(autoLayoutHoverAt(x, y, store)).toBeNull()
  })
})

describe('the padding editor', () => {
  it('opens on a top band with 10, shows −5 as 0 live, Escape restores 10 with no step, 24 records one "Update padding"', () => {
    const { store, graph, frame } = setup()
    const padding = usePaddingEdit(store)
    expect(padding.openAt(150, 5)).toBe(true)
    expect(padding.edit.value).toMatchObject({ side: 'top', value: 10 })
    padding.update(-5)
    expect([padding.edit.value?.value, graph.getNode(frame.id)!.paddingTop]).toEqual([0, 0])
    padding.update(Number.NaN)
    expect(graph.getNode(frame.id)!.paddingTop).toBe(0)
    padding.cancel()
    expect([padding.edit.value, graph.getNode(frame.id)!.paddingTop, store.undo.undoStack.length]).toEqual([null, 10, 0])

    padding.openAt(150, 5)
    padding.update(30)
    padding.commit(24)
    expect([graph.getNode(frame.id)!.paddingTop, store.undo.undoStack.map((entry) => entry.label)]).toEqual([24, ['Update padding']])
    store.undoAction()
    expect(graph.getNode(frame.id)!.paddingTop).toBe(10)
  })

  it('a commit of no number closes with the old value and no step; a double-click off the bands opens nothing', () => {
    const { store, graph, frame } = setup()
    const padding = usePaddingEdit(store)
    expect(padding.openAt(150, 50)).toBe(false)
    padding.openAt(5, 50)
    padding.update(40)
    padding.commit(Number.NaN)
    expect([padding.edit.value, graph.getNode(frame.id)!.paddingLeft, store.undo.undoStack.length]).toEqual([null, 10, 0])
  })
})
