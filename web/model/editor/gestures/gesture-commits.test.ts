import { describe, expect, it } from 'vitest'
import { ReadOnlyLibraryDefinitionError } from '../../graph/components/library-guard'
import { geometrySnapshot } from '../../graph/geometry/geometry-snapshot'
import { testStore } from '../store/store-test-support'

function setup() {
  const { store } = testStore()
  const rect = store.graph.createNode('RECTANGLE', store.state.currentPageId, { x: 10, y: 10, width: 20, height: 20 })
  return { store, graph: store.graph, id: rect.id, pageId: store.state.currentPageId }
}

function makeReadOnly(store: ReturnType<typeof setup>['store'], id: string) {
  store.graph.updateNode(id, { librarySource: { readOnly: true, sourceNodeId: null, identity: { libraryId: 'lib', assetKey: 'k', revisionId: 'r1' } } })
}

describe('gesture commits', () => {
  it('records one "Move" whose undo and redo swap the positions', () => {
    const { store, graph, id } = setup()
    graph.updateNode(id, { x: 50, y: 60 })
    store.commits.commitMove(new Map([[id, { x: 10, y: 10 }]]))
    expect(graph.getNode(id)).toMatchObject({ x: 50, y: 60 })
    expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Move'])
    store.undo.undo()
    expect(graph.getNode(id)).toMatchObject({ x: 10, y: 10 })
    store.undo.redo()
    expect(graph.getNode(id)).toMatchObject({ x: 50, y: 60 })
  })

  it('undoes a move into another frame back into the old parent', () => {
    const { store, graph, id, pageId } = setup()
    const frame = graph.createNode('FRAME', pageId, { x: 100, y: 100, width: 100, height: 100 })
    graph.reparentNode(id, frame.id)
    graph.updateNode(id, { x: 5, y: 5 })
    store.commits.commitMoveWithReparent(new Map([[id, { x: 10, y: 10, parentId: pageId }]]))
    store.undo.undo()
    expect(graph.getNode(id)).toMatchObject({ parentId: pageId, x: 10, y: 10 })
    store.undo.redo()
    expect(graph.getNode(id)).toMatchObject({ parentId: frame.id, x: 5, y: 5 })
  })

  it.each([
    ['the box alone', false],
    ['the whole geometry', true],
  ])('records a resize with %s', (_, whole) => {
    const { store, graph, id } = setup()
    const start = geometrySnapshot(graph.getNode(id)!)
    const stroke = { color: { r: 0, g: 0, b: 0, a: 1 }, weight: 3, opacity: 1, visible: true, align: 'CENTER' as const }
    graph.updateNode(id, { width: 40, strokes: [stroke] })
    store.commits.commitResize(id, whole ? start : { x: start.x, y: start.y, width: start.width, height: start.height })
    store.undo.undo()
    expect(graph.getNode(id)!.width).toBe(20)
    expect(graph.getNode(id)!.strokes.length).toBe(whole ? 0 : 1)
    store.undo.redo()
    expect(graph.getNode(id)).toMatchObject({ width: 40, strokes: [stroke] })
  })

  it('records a rotation, and nothing for a node that does not exist', () => {
    const { store, graph, id } = setup()
    graph.updateNode(id, { rotation: 45 })
    store.commits.commitRotation(id, 0)
    store.commits.commitRotation('0:404', 0)
    store.commits.commitResize('0:404', { width: 1 })
    expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Rotate'])
    store.undo.undo()
    expect(graph.getNode(id)!.rotation).toBe(0)
  })

  it('puts a read-only node back to its starting values before refusing the commit', () => {
    const { store, graph, id } = setup()
    makeReadOnly(store, id)
    graph.updateNode(id, { x: 90, width: 70, rotation: 30 })
    expect(() => store.commits.commitMove(new Map([[id, { x: 10, y: 10 }]]))).toThrow(ReadOnlyLibraryDefinitionError)
    expect(() => store.commits.commitResize(id, { x: 10, y: 10, width: 20, height: 20 })).toThrow(ReadOnlyLibraryDefinitionError)
    expect(() => store.commits.commitRotation(id, 0)).toThrow(ReadOnlyLibraryDefinitionError)
    expect(graph.getNode(id)).toMatchObject({ x: 10, width: 20, rotation: 0 })
    expect(store.undo.canUndo).toBe(false)
  })
})

describe('duplicate-drag and the interface undo', () => {
  it('removes the copies and restores the selection on undo, and brings them back selected on redo', () => {
    const { store, graph, id, pageId } = setup()
    const copy = graph.cloneTree(id, pageId, { x: 60 })!
    store.setSelectedIds(new Set([copy.id]))
    store.commits.commitDuplicateMove([copy.id], [id])
    expect(store.undo.undoLabel).toBe('Duplicate')
    store.undoAction()
    expect(graph.getNode(copy.id)).toBeUndefined()
    expect([...store.state.selectedIds]).toEqual([id])
    store.redoAction()
    expect(graph.getNode(copy.id)).toMatchObject({ parentId: pageId, x: 60 })
    expect([...store.state.selectedIds]).toEqual([copy.id])
  })

  it('leaves an entered container that undo removed', () => {
    const { store } = setup()
    const frame = store.shapes.createShape('FRAME', 0, 0, 50, 50)
    store.enterContainer(frame)
    store.undoAction()
    expect(store.state.enteredContainerId).toBeNull()
  })
})
