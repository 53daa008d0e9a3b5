import { describe, expect, it } from 'vitest'
import type { ToolName } from '../../model/editor/editor-state'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { testStore } from '../../model/editor/store/store-test-support'
import { createInstance } from '../../model/graph/components/instances'
import type { NodeChanges } from '../../model/graph/nodes/node-types'
import { abandonDrawShape, beginDrawShape, beginDrawText, finishDrawShape, updateDrawShape, type DrawDrag } from './draw-shape'

const frameAt = (store: EditorStore, page: string, fields: NodeChanges = {}) => store.graph.createNode('FRAME', page, { x: 100, y: 100, width: 300, height: 300, ...fields })

function drawing(tool: ToolName) {
  const { store } = testStore()
  store.setActiveTool(tool)
  let drag: DrawDrag | null = null
  const press = (x: number, y: number) => (tool === 'TEXT' ? beginDrawText : beginDrawShape)(x, y, store, (d) => void (drag = d))
  return { store, graph: store.graph, press, drag: () => drag as unknown as DrawDrag }
}

describe('drawing with a shape tool', () => {
  it('gives a click without drag a selected 100 × 100 rectangle, back to Select, in one "Create shape"', () => {
    const { store, graph, press, drag } = drawing('RECTANGLE')
    press(40, 50)
    finishDrawShape(drag(), store)
    const node = graph.getNode(drag().nodeId)!
    expect(node).toMatchObject({ type: 'RECTANGLE', x: 40, y: 50, width: 100, height: 100 })
    expect([...store.state.selectedIds]).toEqual([node.id])
    expect(store.state.activeTool).toBe('SELECT')
    expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Create shape'])
    expect(store.undo.isBatching).toBe(false)
    store.undo.undo()
    expect(graph.getNode(node.id)).toBeUndefined()
    store.undo.redo()
    expect(graph.getNode(node.id)).toMatchObject({ width: 100, height: 100 })
  })

  it.each([
    [false, 40, 25, { x: 10, y: 10, width: 30, height: 15 }],
    [true, 40, 25, { x: 10, y: 10, width: 30, height: 30 }],
    [false, 0, 0, { x: 0, y: 0, width: 10, height: 10 }],
  ])('with square %s, dragging from (10, 10) to (%s, %s) draws %o', (square, x, y, box) => {
    const { store, graph, press, drag } = drawing('ELLIPSE')
    press(10, 10)
    updateDrawShape(drag(), x, y, square, store)
    finishDrawShape(drag(), store)
    expect(graph.getNode(drag().nodeId)).toMatchObject(box)
  })

  it('rolls an abandoned draw back and leaves no open batch: the next edit is its own step', () => {
    const { store, graph, press, drag } = drawing('RECTANGLE')
    const other = store.shapes.createShape('FRAME', 500, 500, 10, 10)
    press(0, 0)
    updateDrawShape(drag(), 30, 30, false, store)
    abandonDrawShape(drag())
    expect(graph.getNode(drag().nodeId)).toBeUndefined()
    expect(store.undo.isBatching).toBe(false)
    store.updateNodeWithUndo(other, { opacity: 0.5 }, 'Set opacity')
    expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Create frame', 'Set opacity'])
  })

  it('closes the batch when the node vanished under the drag, and when undo is pressed mid-drag', () => {
    const vanished = drawing('STAR')
    vanished.press(0, 0)
    vanished.graph.deleteNode(vanished.drag().nodeId)
    finishDrawShape(vanished.drag(), vanished.store)
    expect(vanished.store.undo.isBatching).toBe(false)
    expect(vanished.store.undo.canUndo).toBe(false)

    const undone = drawing('RECTANGLE')
    undone.press(0, 0)
    undone.store.undo.undo()
    finishDrawShape(undone.drag(), undone.store)
    expect(undone.store.undo.isBatching).toBe(false)
    expect(undone.graph.getNode(undone.drag().nodeId)).toBeUndefined()
  })

  it('lets a section drawn around two shapes adopt them at local positions; one undo restores everything', () => {
    const { store, graph, press, drag } = drawing('SECTION')
    const pageId = store.state.currentPageId
    const a = store.shapes.createShape('RECTANGLE', 110, 110, 20, 20)
    const b = store.shapes.createShape('ELLIPSE', 200, 150, 30, 30)
    press(100, 100)
    updateDrawShape(drag(), 300, 300, false, store)
    finishDrawShape(drag(), store)
    const section = drag().nodeId
    expect(graph.getNode(a)).toMatchObject({ parentId: section, x: 10, y: 10 })
    expect(graph.getNode(b)).toMatchObject({ parentId: section, x: 100, y: 50 })
    expect(store.undo.undoLabel).toBe('Create shape')
    store.undo.undo()
    expect(graph.getNode(section)).toBeUndefined()
    expect(graph.getNode(a)).toMatchObject({ parentId: pageId, x: 110, y: 110 })
    expect(graph.getNode(pageId)!.childIds).toEqual([a, b])
  })

  it.each([
    [0, 0, { width: 200, height: 24, textAutoResize: 'WIDTH_AND_HEIGHT' }],
    [150, 40, { width: 150, height: 40, textAutoResize: 'NONE' }],
  ])('gives a text dragged by (%s, %s) its size and sizing in one "Create text"', (dx, dy, expected) => {
    const { store, graph, press, drag } = drawing('TEXT')
    press(5, 5)
    updateDrawShape(drag(), 5 + dx, 5 + dy, false, store)
    finishDrawShape(drag(), store)
    expect(graph.getNode(drag().nodeId)).toMatchObject({ type: 'TEXT', text: '', ...expected })
    expect(store.undo.undoLabel).toBe('Create text')
    store.textEditing.commitTextEdit()
    store.undo.undo()
    expect(graph.getNode(drag().nodeId)).toBeUndefined()
    store.undo.redo()
    expect(graph.getNode(drag().nodeId)).toMatchObject({ type: 'TEXT', ...expected })
  })

  it.each<[string, ToolName, (store: EditorStore, page: string) => string]>([
    ['a frame drawn on', 'RECTANGLE', (store, page) => frameAt(store, page).id],
    ['the inner of two frames', 'ELLIPSE', (store, page) => store.graph.createNode('FRAME', frameAt(store, page).id, { x: 20, y: 20, width: 100, height: 100 }).id],
    ['the page, over an auto-layout frame', 'RECTANGLE', (store, page) => (frameAt(store, page, { layoutMode: 'HORIZONTAL' }), page)],
    ['the page, for a section', 'SECTION', (store, page) => (frameAt(store, page), page)],
    ['the page, over a frame inside an instance', 'RECTANGLE', (store, page) => {
      const component = store.graph.createNode('COMPONENT', page, { x: 1000, width: 200, height: 200 })
      store.graph.createNode('FRAME', component.id, { x: 0, y: 0, width: 200, height: 200 })
      const instance = createInstance(store.graph, component.id, page)!
      store.graph.updateNode(instance.id, { x: 100, y: 100 })
      return page
    }],
  ])('puts what is drawn into %s, placed where it was drawn', (_name, tool, build) => {
    const { store, graph, press, drag } = drawing(tool)
    const parentId = build(store, store.state.currentPageId)
    press(150, 150)
    updateDrawShape(drag(), 190, 170, false, store)
    finishDrawShape(drag(), store)
    const node = graph.getNode(drag().nodeId)!
    expect(node.parentId).toBe(parentId)
    expect(graph.getAbsoluteBounds(node.id)).toEqual({ x: 150, y: 150, width: 40, height: 20 })
    store.undo.undo()
    expect(graph.getNode(node.id)).toBeUndefined()
    store.undo.redo()
    expect(graph.getNode(node.id)).toMatchObject({ parentId, width: 40, height: 20 })
  })

  it('starts nothing with a tool that draws no node', () => {
    const { store, press, drag } = drawing('HAND')
    press(0, 0)
    expect(drag()).toBeNull()
    expect(store.undo.isBatching).toBe(false)
  })
})
