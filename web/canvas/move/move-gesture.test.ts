import { describe, expect, it } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import type { NodeChanges } from '../../model/graph/nodes/node-types'
import { beginMoveDrag, cancelMoveDrag, finishMoveDrag, updateMoveDrag } from './move-gesture'

/** A page with a rectangle at (10, 10) and a frame at (200, 0); snapping off. */
function setup(rect: NodeChanges = {}) {
  const { store } = testStore()
  const graph = store.graph
  const pageId = store.state.currentPageId
  store.state.snappingPreferences = { geometry: false, objects: false, pixelGrid: false }
  const frame = graph.createNode('FRAME', pageId, { name: 'Frame', x: 200, y: 0, width: 200, height: 200 })
  const node = graph.createNode('RECTANGLE', pageId, { name: 'Rectangle', x: 10, y: 10, width: 40, height: 40, ...rect })
  store.select([node.id])
  /** Presses at (cx, cy), moves by the steps (canvas = screen at zoom 1), releases. */
  const drag = (from: [number, number], steps: [number, number][], duplicate = false) => {
    const record = beginMoveDrag(from[0], from[1], from[0], from[1], store, duplicate)
    for (const [x, y] of steps) updateMoveDrag(record, x, y, x, y, store, false)
    return record
  }
  return { store, graph, pageId, frame, node, drag }
}

/** A horizontal auto-layout frame with A, B, C, 100 wide, spacing 10, at x 0, 110, 220. */
function row() {
  const { store } = testStore()
  const graph = store.graph
  const pageId = store.state.currentPageId
  const frame = graph.createNode('FRAME', pageId, { x: 0, y: 0, width: 320, height: 100, layoutMode: 'HORIZONTAL', itemSpacing: 10 })
  const [a, b, c] = ['A', 'B', 'C'].map((name, k) => graph.createNode('RECTANGLE', frame.id, { name, x: 110 * k, y: 0, width: 100, height: 100 }))
  const names = () => graph.getChildren(frame.id).map((child) => child.name)
  return { store, graph, frame, a: a!, b: b!, c: c!, names }
}

describe('the move gesture', () => {
  it('records nothing below the drag threshold and one "Move" past it, which undo and redo swap', () => {
    const { store, graph, node, drag } = setup()
    finishMoveDrag(drag([20, 20], [[22, 20]]), store)
    expect(store.undo.undoStack).toHaveLength(0)
    finishMoveDrag(drag([20, 20], [[60, 70]]), store)
    expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Move'])
    expect([graph.getNode(node.id)!.x, graph.getNode(node.id)!.y]).toEqual([50, 60])
    store.undoAction()
    expect([graph.getNode(node.id)!.x, graph.getNode(node.id)!.y]).toEqual([10, 10])
    store.redoAction()
    expect([graph.getNode(node.id)!.x, graph.getNode(node.id)!.y]).toEqual([50, 60])
  })

  it('drops into a frame under the pointer keeping the place on screen; one undo puts it back at its old index', () => {
    const { store, graph, pageId, frame, node, drag } = setup()
    graph.reorderChild(node.id, pageId, 0)
    finishMoveDrag(drag([20, 20], [[250, 50]]), store)
    expect(graph.getNode(node.id)!.parentId).toBe(frame.id)
    expect(graph.getAbsolutePosition(node.id)).toEqual({ x: 240, y: 40 })
    expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Move'])
    store.undoAction()
    expect(graph.getNode(node.id)!.parentId).toBe(pageId)
    expect(graph.getNode(pageId)!.childIds.indexOf(node.id)).toBe(0)
    expect([graph.getNode(node.id)!.x, graph.getNode(node.id)!.y]).toEqual([10, 10])
  })

  it.each([
    ['wholly outside', 300, true],
    ['half outside', 190, false],
  ])('a child dragged %s of its frame leaves it: %s', (_name, toX, leaves) => {
    const { store, graph, pageId, frame, node, drag } = setup()
    graph.reparentNode(node.id, frame.id)
    graph.updateNode(node.id, { x: 10, y: 10 })
    // From (220, 20) inside the frame to a point right of it, over empty canvas.
    finishMoveDrag(drag([220, 20], [[220 + toX, 20]]), store)
    expect(graph.getNode(node.id)!.parentId).toBe(leaves ? pageId : frame.id)
    expect(graph.getAbsolutePosition(node.id).x).toBe(210 + toX)
  })

  it('moves and reparents the enclosing flow instance of a pressed child, and undo restores exactly it', () => {
    const { store, graph, pageId, frame } = setup()
    const list = graph.createNode('FRAME', pageId, { x: 0, y: 300, width: 100, height: 100, layoutMode: 'VERTICAL' })
    const instance = graph.createNode('INSTANCE', list.id, { x: 0, y: 0, width: 50, height: 50 })
    const inner = graph.createNode('RECTANGLE', instance.id, { x: 5, y: 5, width: 10, height: 10 })
    store.select([inner.id])
    const record = beginMoveDrag(10, 310, 10, 310, store, false)
    expect([...record.originals.keys()]).toEqual([instance.id])
    updateMoveDrag(record, 250, 50, 250, 50, store, false)
    finishMoveDrag(record, store)
    expect([graph.getNode(instance.id)!.parentId, graph.getNode(inner.id)!.parentId]).toEqual([frame.id, instance.id])
    store.undoAction()
    expect(graph.getNode(instance.id)!.parentId).toBe(list.id)
    expect([graph.getNode(instance.id)!.x, graph.getNode(instance.id)!.y]).toEqual([0, 0])
  })

  it('Alt makes a named copy at the press; without a move it goes again, with one it records one "Duplicate"', () => {
    const { store, graph, pageId, node, drag } = setup()
    const count = () => graph.getNode(pageId)!.childIds.length
    const before = count()
    const still = drag([20, 20], [], true)
    const [copyId] = still.originals.keys()
    expect(graph.getNode(copyId!)!.name).toBe('Rectangle copy')
    finishMoveDrag(still, store)
    expect([count(), [...store.state.selectedIds], store.undo.undoStack.length]).toEqual([before, [node.id], 0])

    finishMoveDrag(drag([20, 20], [[70, 20]], true), store)
    expect(count()).toBe(before + 1)
    expect(graph.getNode(node.id)!.x).toBe(10)
    expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Duplicate'])
    store.undoAction()
    expect(count()).toBe(before)
  })

  it('a cancel puts moved nodes back and deletes the copies of a duplicating drag, recording nothing', () => {
    const { store, graph, pageId, node, drag } = setup()
    cancelMoveDrag(drag([20, 20], [[90, 90]]), store)
    expect([graph.getNode(node.id)!.x, graph.getNode(node.id)!.y]).toEqual([10, 10])
    const before = graph.getNode(pageId)!.childIds.length
    cancelMoveDrag(drag([20, 20], [[90, 90]], true), store)
    expect(graph.getNode(pageId)!.childIds.length).toBe(before)
    expect([[...store.state.selectedIds], store.undo.undoStack.length, store.state.dropTargetId]).toEqual([[node.id], 0, null])
  })

  it('refuses to start on a read-only library definition', () => {
    const { store, graph, pageId } = setup()
    const component = graph.createNode('COMPONENT', pageId, {
      librarySource: { identity: { libraryId: 'lib', assetKey: 'k', revisionId: 'r' }, sourceNodeId: null, readOnly: true },
    })
    const child = graph.createNode('RECTANGLE', component.id, { width: 10, height: 10 })
    store.select([child.id])
    expect(() => beginMoveDrag(5, 5, 5, 5, store, false)).toThrow('library lib')
    expect(() => beginMoveDrag(5, 5, 5, 5, store, true)).toThrow('library lib')
    expect(component.childIds).toEqual([child.id])
  })
})

describe('reordering inside an auto-layout row', () => {
  it.each([
    [300, 325, 2],
    [150, null, null],
    [5, -5, 0],
  ])('dragging B with the pointer at x %s shows the line at x %s (index %s)', (x, lineX, index) => {
    const { store, b } = row()
    store.select([b.id])
    const record = beginMoveDrag(160, 50, 160, 50, store, false)
    updateMoveDrag(record, x, 50, x, 50, store, false)
    const indicator = store.state.layoutInsertIndicator
    expect(indicator && [indicator.x, indicator.index, indicator.direction]).toEqual(lineX === null ? null : [lineX, index, 'VERTICAL'])
    expect(store.graph.getNode(b.id)!.x).toBe(110)
  })

  it('release gives A, C, B with one "Reorder" step, which undo reverts', () => {
    const { store, b, names } = row()
    store.select([b.id])
    const record = beginMoveDrag(160, 50, 160, 50, store, false)
    updateMoveDrag(record, 300, 50, 300, 50, store, false)
    finishMoveDrag(record, store)
    expect(names()).toEqual(['A', 'C', 'B'])
    expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Reorder'])
    expect(store.state.layoutInsertIndicator).toBeNull()
    store.undoAction()
    expect(names()).toEqual(['A', 'B', 'C'])
  })

  it('a child dragged out of the band follows the pointer and never reorders through the band again', () => {
    const { store, b } = row()
    store.select([b.id])
    const record = beginMoveDrag(160, 50, 160, 50, store, false)
    updateMoveDrag(record, 160, 260, 160, 260, store, false)
    expect([record.brokeFromAutoLayout, store.graph.getNode(b.id)!.y]).toEqual([true, 210])
    updateMoveDrag(record, 300, 400, 300, 400, store, false)
    expect(store.state.layoutInsertIndicator).toBeNull()
  })
})
