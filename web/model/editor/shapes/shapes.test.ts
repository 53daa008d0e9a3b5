import { describe, expect, it } from 'vitest'
import type { SceneNodeType } from '../../graph/nodes/node-types'
import { testStore } from '../store/store-test-support'

function setup() {
  const { store } = testStore()
  const pageId = store.state.currentPageId
  return { store, graph: store.graph, pageId }
}

describe('createShape', () => {
  it('creates an unselected rectangle with the shape fill; undo deletes it and redo brings back the same id', () => {
    const { store, graph, pageId } = setup()
    const id = store.shapes.createShape('RECTANGLE', 10, 20, 100, 50)
    const node = graph.getNode(id)!
    expect(node).toMatchObject({ parentId: pageId, x: 10, y: 20, width: 100, height: 50 })
    expect(node.fills).toEqual([{ type: 'SOLID', color: { r: 0.83, g: 0.83, b: 0.83, a: 1 }, opacity: 1, visible: true }])
    expect(store.state.selectedIds.size).toBe(0)
    expect(store.undo.undoLabel).toBe('Create rectangle')
    store.undo.undo()
    expect(graph.getNode(id)).toBeUndefined()
    expect(graph.getNode(pageId)!.childIds).not.toContain(id)
    store.undo.redo()
    expect(graph.getNode(id)).toMatchObject({ type: 'RECTANGLE', parentId: pageId, x: 10, y: 20 })
    expect(graph.getNode(pageId)!.childIds).toEqual([id])
  })

  it.each([
    ['STAR', { pointCount: 5, starInnerRadius: 0.38 }, 0.83],
    ['POLYGON', { pointCount: 3 }, 0.83],
    ['SECTION', { cornerRadius: 5, strokes: [{ color: { r: 0.55, g: 0.55, b: 0.55, a: 1 }, weight: 1, opacity: 1, visible: true, align: 'INSIDE' }] }, 0.37],
    ['TEXT', {}, 0],
    ['LINE', {}, 0],
    ['FRAME', {}, 1],
  ] as const)('gives a %s its creation values', (type, values, grey) => {
    const { store, graph } = setup()
    const node = graph.getNode(store.shapes.createShape(type, 0, 0, 10, 10))!
    expect(node).toMatchObject(values)
    expect(node.fills[0]?.color).toEqual({ r: grey, g: grey, b: grey, a: 1 })
  })

  it('keeps the underscore of the type in the label', () => {
    const { store } = setup()
    store.shapes.createShape('ROUNDED_RECTANGLE', 0, 0, 10, 10)
    expect(store.undo.undoLabel).toBe('Create rounded_rectangle')
  })

  it('refuses a parent that is missing or no container, leaving no node behind', () => {
    const { store, graph, pageId } = setup()
    const leaf = store.shapes.createShape('RECTANGLE', 0, 0, 10, 10)
    const count = [...graph.getAllNodes()].length
    for (const parent of ['0:999', leaf]) {
      expect(() => store.shapes.createShape('ELLIPSE', 0, 0, 10, 10, parent)).toThrow('Parent not found')
    }
    expect(() => store.shapes.createShape('DOCUMENT' as SceneNodeType, 0, 0, 1, 1)).toThrow()
    expect([...graph.getAllNodes()].length).toBe(count)
    expect(store.undo.undoStack.length).toBe(1)
    const frame = store.shapes.createShape('FRAME', 0, 0, 100, 100)
    expect(graph.getNode(store.shapes.createShape('TEXT', 1, 2, 3, 4, frame, 'Label'))).toMatchObject({ parentId: frame, name: 'Label' })
    expect(graph.getNode(pageId)!.childIds).toEqual([leaf, frame])
  })

  it('refuses a parent inside a read-only library definition', () => {
    const { store, graph } = setup()
    const component = store.shapes.createShape('FRAME', 0, 0, 10, 10)
    graph.updateNode(component, { librarySource: { readOnly: true, sourceNodeId: null, identity: { libraryId: 'lib', assetKey: 'a', revisionId: 'r1' } } })
    expect(() => store.shapes.createShape('RECTANGLE', 0, 0, 1, 1, component)).toThrow(/library lib/)
    expect(graph.getNode(component)!.childIds).toEqual([])
  })
})

describe('createFrameFromPreset', () => {
  it('centres the preset in the view, selects it, and one undo removes it and restores the selection', () => {
    const { store, graph } = setup()
    store.setViewportSize(1000, 800)
    const before = store.shapes.createShape('RECTANGLE', 0, 0, 10, 10)
    store.setSelectedIds(new Set([before]))
    store.setActiveTool('RECTANGLE')
    const id = store.shapes.createFrameFromPreset({ name: 'iPhone 13 & 14', width: 390, height: 844 })
    expect(graph.getNode(id)).toMatchObject({ type: 'FRAME', name: 'iPhone 13 & 14', x: 305, y: -22, width: 390, height: 844 })
    expect([...store.state.selectedIds]).toEqual([id])
    expect(store.state.activeTool).toBe('SELECT')
    expect(store.undo.undoLabel).toBe('Create frame')
    store.undo.undo()
    expect(graph.getNode(id)).toBeUndefined()
    expect([...store.state.selectedIds]).toEqual([before])
  })

  it.each([0, -1, Number.NaN])('refuses a preset of width %s', (width) => {
    const { store } = setup()
    expect(() => store.shapes.createFrameFromPreset({ name: 'Bad', width, height: 10 })).toThrow('positive width and height')
    expect(store.undo.canUndo).toBe(false)
  })
})

describe('resizeFrameToPreset', () => {
  it('moves a child pinned right with the edge and undo puts every child back', () => {
    const { store, graph } = setup()
    const frame = store.shapes.createShape('FRAME', 0, 0, 100, 100)
    const pinned = store.shapes.createShape('RECTANGLE', 80, 10, 10, 10, frame)
    graph.updateNode(pinned, { horizontalConstraint: 'MAX' })
    store.shapes.resizeFrameToPreset(frame, { width: 200, height: 100 })
    expect(graph.getNode(frame)).toMatchObject({ width: 200, primaryAxisSizing: 'FIXED', counterAxisSizing: 'FIXED' })
    expect(graph.getNode(pinned)).toMatchObject({ x: 180 })
    expect(store.undo.undoLabel).toBe('Resize frame to preset')
    store.undo.undo()
    expect(graph.getNode(frame)).toMatchObject({ width: 100 })
    expect(graph.getNode(pinned)).toMatchObject({ x: 80, y: 10, width: 10 })
    store.undo.redo()
    expect(graph.getNode(pinned)).toMatchObject({ x: 180 })
  })

  it('records nothing at the same fixed size, and ignores what is no frame', () => {
    const { store, graph } = setup()
    const frame = store.shapes.createShape('FRAME', 0, 0, 100, 100)
    graph.updateNode(frame, { primaryAxisSizing: 'FIXED', counterAxisSizing: 'FIXED' })
    const steps = store.undo.undoStack.length
    store.shapes.resizeFrameToPreset(frame, { width: 100, height: 100 })
    store.shapes.resizeFrameToPreset(store.shapes.createShape('RECTANGLE', 0, 0, 5, 5), { width: 50, height: 50 })
    expect(store.undo.undoStack.length).toBe(steps + 1)
  })

  it.each([
    ['STRETCH', 'NONE', 'MIN', 'MIN'],
    ['AUTO', 'HORIZONTAL', 'STRETCH', 'MIN'],
    ['AUTO', 'HORIZONTAL', 'CENTER', 'AUTO'],
  ] as const)('turns layoutAlignSelf %s under a %s parent aligning %s into %s', (self, mode, align, expected) => {
    const { store, graph } = setup()
    const parent = store.shapes.createShape('FRAME', 0, 0, 300, 300)
    graph.updateNode(parent, { layoutMode: mode, counterAxisAlign: align })
    const frame = store.shapes.createShape('FRAME', 0, 0, 100, 100, parent)
    graph.updateNode(frame, { layoutAlignSelf: self })
    store.shapes.resizeFrameToPreset(frame, { width: 120, height: 100 })
    expect(graph.getNode(frame)!.layoutAlignSelf).toBe(expected)
  })
})

describe('adoptNodesIntoSection', () => {
  it('takes in the siblings wholly inside at local positions, leaves one crossing the edge, and undo restores all', () => {
    const { store, graph, pageId } = setup()
    const inside = store.shapes.createShape('RECTANGLE', 110, 110, 50, 50)
    const crossing = store.shapes.createShape('RECTANGLE', 280, 110, 50, 50)
    const section = store.shapes.createShape('SECTION', 100, 100, 200, 200)
    store.shapes.adoptNodesIntoSection(section)
    expect(graph.getNode(inside)).toMatchObject({ parentId: section, x: 10, y: 10 })
    expect(graph.getNode(crossing)).toMatchObject({ parentId: pageId, x: 280 })
    expect(store.undo.undoLabel).toBe('Adopt into section')
    store.undo.undo()
    expect(graph.getNode(inside)).toMatchObject({ parentId: pageId, x: 110, y: 110 })
  })
})
