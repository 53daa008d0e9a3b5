import { describe, expect, it } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import type { Rect } from '../../model/graph/nodes/basic-types'
import type { NodeChanges } from '../../model/graph/nodes/node-types'
import { handlePoints } from '../../model/graph/tree/transform'
import type { HandleName } from '../tools/transform-handles'
import { abandonResize, beginResize, finishResize, updateResize } from './resize-gesture'
import { resizedRect } from './resize-rect'

const segment = (start: number, end: number) => ({ start, end, tangentStart: { x: 0, y: 0 }, tangentEnd: { x: 0, y: 0 } })
const network = { vertices: [{ x: 0, y: 0 }, { x: 100, y: 50 }], segments: [segment(0, 1)], regions: [] }

/** A store with one node on the page, or inside a parent, selected; snapping off unless asked. */
function setup(fields: NodeChanges, parent?: NodeChanges, type: 'VECTOR' | 'RECTANGLE' = 'RECTANGLE') {
  const { store } = testStore()
  const graph = store.graph
  const pageId = store.state.currentPageId
  const parentId = parent ? graph.createNode('FRAME', pageId, parent).id : pageId
  const node = graph.createNode(type, parentId, { x: 0, y: 0, width: 100, height: 50, ...fields })
  store.state.snappingPreferences = { geometry: false, objects: false, pixelGrid: false }
  store.select([node.id])
  const handle = (name: HandleName) => handlePoints(graph.getNode(node.id)!, graph)[name]
  const drag = (name: HandleName, to: (start: { x: number; y: number }) => { x: number; y: number }, keepAspect = false) => {
    const start = handle(name)
    const record = beginResize(start.x, start.y, store)!
    expect(record.handle).toBe(name)
    const end = to(start)
    updateResize(record, end.x, end.y, keepAspect, store, false)
    return record
  }
  return { store, graph, id: node.id, handle, drag }
}

describe('resizedRect', () => {
  const R = { x: 0, y: 0, width: 100, height: 50 }
  it.each<[HandleName, number, number, boolean, Rect, Rect]>([
    ['e', 30, 0, false, R, { x: 0, y: 0, width: 130, height: 50 }],
    ['w', 130, 0, false, R, { x: 100, y: 0, width: 30, height: 50 }],
    ['se', 40, 5, true, R, { x: 0, y: 0, width: 140, height: 70 }],
    ['n', 0, -20, true, R, { x: -20, y: -20, width: 140, height: 70 }],
    ['nw', 150, 150, true, { x: 0, y: 0, width: 100, height: 100 }, { x: 100, y: 100, width: 50, height: 50 }],
    ['nw', 150, 150, false, { x: 0, y: 0, width: 100, height: 100 }, { x: 100, y: 100, width: 50, height: 50 }],
    ['e', -100, 0, false, R, { x: 0, y: 0, width: 1, height: 50 }],
  ])('%s by (%s, %s) with keep-aspect %s', (handle, dx, dy, keep, from, expected) => {
    expect(resizedRect(handle, from, dx, dy, keep)).toEqual(expected)
  })
})

describe('the resize gesture', () => {
  it('records one step whose undo restores the size and the vector network', () => {
    const { store, graph, id, drag } = setup({ vectorNetwork: network }, undefined, 'VECTOR')
    const record = drag('e', (p) => ({ x: p.x + 30, y: p.y }))
    finishResize(record, store)
    expect(graph.getNode(id)).toMatchObject({ x: 0, width: 130, height: 50 })
    expect(graph.getNode(id)!.vectorNetwork!.vertices[1]).toMatchObject({ x: 130, y: 50 })
    expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Resize'])
    store.undo.undo()
    expect(graph.getNode(id)).toMatchObject({ width: 100, height: 50, vectorNetwork: network })
  })

  it.each([
    ['a node rotated 30°', { rotation: 30 }, undefined],
    ['a node inside a frame rotated 90°', {}, { x: 200, y: 100, width: 300, height: 300, rotation: 90 }],
    ['a node inside a mirrored frame', { x: 20, y: 10 }, { x: 200, y: 100, width: 300, height: 300, flipX: true }],
    ['a rotated node inside a mirrored, rotated frame', { x: 20, y: 10, rotation: -40 }, { x: 200, y: 100, width: 300, height: 300, flipY: true, rotation: 15 }],
  ])('grows %s along its own axis: the e handle follows the pointer, the w edge stays', (_, fields, parent) => {
    const { store, graph, id, handle, drag } = setup(fields, parent)
    const w = handle('w')
    const e = handle('e')
    const length = Math.hypot(e.x - w.x, e.y - w.y)
    const to = { x: e.x + ((e.x - w.x) / length) * 30, y: e.y + ((e.y - w.y) / length) * 30 }
    finishResize(drag('e', () => to), store)
    expect(graph.getNode(id)!.width).toBeCloseTo(130)
    expect(graph.getNode(id)!.height).toBeCloseTo(50)
    expect(handle('w').x).toBeCloseTo(w.x)
    expect(handle('w').y).toBeCloseTo(w.y)
    expect(handle('e').x).toBeCloseTo(to.x)
    expect(handle('e').y).toBeCloseTo(to.y)
  })

  it('stretches a STRETCH child of a frame and scales the children of a group', () => {
    const frame = setup({ width: 100, height: 100 }, undefined)
    const { graph, store } = frame
    const frameNode = graph.createNode('FRAME', store.state.currentPageId, { x: 300, y: 0, width: 100, height: 100 })
    const child = graph.createNode('RECTANGLE', frameNode.id, { x: 10, y: 10, width: 80, height: 20, horizontalConstraint: 'STRETCH' })
    store.select([frameNode.id])
    const start = handlePoints(frameNode, graph).e
    const record = beginResize(start.x, start.y, store)!
    updateResize(record, start.x + 100, start.y, false, store, false)
    finishResize(record, store)
    expect(graph.getNode(child.id)).toMatchObject({ x: 10, width: 180 })

    const group = graph.createNode('GROUP', store.state.currentPageId, { x: 0, y: 300, width: 100, height: 100 })
    const member = graph.createNode('RECTANGLE', group.id, { x: 50, y: 50, width: 50, height: 50 })
    store.select([group.id])
    const corner = handlePoints(group, graph).se
    const scaling = beginResize(corner.x, corner.y, store)!
    updateResize(scaling, corner.x + 100, corner.y + 100, false, store, false)
    finishResize(scaling, store)
    expect(graph.getNode(member.id)).toMatchObject({ x: 100, y: 100, width: 100, height: 100 })
    store.undo.undo()
    expect(graph.getNode(member.id)).toMatchObject({ x: 50, y: 50, width: 50, height: 50 })
  })

  it('drops the raw .fig size, transform and outlines of an imported node', () => {
    const { store, graph, id, drag } = setup({})
    const node = graph.getNode(id)!
    node.source.fig.rawSize = { x: 100, y: 50 }
    node.source.fig.rawNodeFields = { ...node.source.fig.rawNodeFields, fillGeometry: [] }
    finishResize(drag('s', (p) => ({ x: p.x, y: p.y + 10 })), store)
    expect(graph.getNode(id)!.source.fig.rawSize).toBeNull()
    expect(graph.getNode(id)!.source.fig.rawNodeFields.fillGeometry).toBeUndefined()
    expect(graph.getNode(id)!.source.editedFields).toContain('height')
  })

  it('leaves the node and its descendants exactly as before when abandoned, with no step', () => {
    const { store, graph } = setup({})
    const frameNode = graph.createNode('FRAME', store.state.currentPageId, { x: 300, y: 0, width: 100, height: 100 })
    const child = graph.createNode('VECTOR', frameNode.id, { x: 10, y: 10, width: 100, height: 50, vectorNetwork: network, horizontalConstraint: 'SCALE' })
    store.select([frameNode.id])
    const before = [structuredClone(graph.getNode(frameNode.id)), structuredClone(graph.getNode(child.id))]
    const start = handlePoints(frameNode, graph).se
    const record = beginResize(start.x, start.y, store)!
    updateResize(record, start.x + 57, start.y + 23, false, store, false)
    expect(graph.getNode(child.id)!.width).not.toBe(100)
    const repaints = store.state.renderVersion
    abandonResize(record, store)
    expect([graph.getNode(frameNode.id), graph.getNode(child.id)]).toEqual(before)
    expect(store.state.renderVersion).toBeGreaterThan(repaints)
    expect(store.undo.undoStack).toEqual([])
  })

  it('snaps the moving edge to a sibling and clears the guides with Ctrl and at release', () => {
    const { store, graph, id, drag } = setup({})
    store.state.snappingPreferences = { geometry: true, objects: true, pixelGrid: false }
    graph.createNode('RECTANGLE', store.state.currentPageId, { x: 200, y: 0, width: 10, height: 10 })
    const record = drag('e', (p) => ({ x: p.x + 97, y: p.y }))
    expect(graph.getNode(id)!.width).toBe(200)
    expect(store.state.snapGuides).toContainEqual({ axis: 'x', position: 200, from: 0, to: 50 })
    updateResize(record, 197, 25, false, store, true)
    expect(graph.getNode(id)!.width).toBe(197)
    expect(store.state.snapGuides).toEqual([])
    updateResize(record, 197, 25, false, store, false)
    finishResize(record, store)
    expect(store.state.snapGuides).toEqual([])
  })
})
