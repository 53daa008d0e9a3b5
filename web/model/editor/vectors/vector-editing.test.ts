import { describe, expect, it } from 'vitest'
import { mapPoints } from '../../graph/geometry/matrix'
import type { VectorNetwork } from '../../graph/nodes/vector-types'
import { absoluteTransform } from '../../graph/tree/transform'
import { headlessEditor } from '../test-support'
import { getPenState } from './pen-state'

const zero = { x: 0, y: 0 }
const line = (start: number, end: number) => ({ start, end, tangentStart: zero, tangentEnd: zero })
const openPath = (): VectorNetwork => ({
  vertices: [{ x: 0, y: 0 }, { x: 100, y: 0 }, { x: 100, y: 50 }],
  segments: [line(0, 1), line(1, 2)],
  regions: [],
})

function setup(overrides: Record<string, unknown> = {}, parent?: 'frame') {
  const { core, graph, page } = headlessEditor()
  const frame = parent ? graph.createNode('FRAME', page.id, { x: 300, y: 200, width: 400, height: 400 }) : null
  const vector = graph.createNode('VECTOR', frame?.id ?? page.id, { name: 'Path', x: 40, y: 60, width: 100, height: 50, vectorNetwork: openPath(), ...overrides })
  return { core, graph, vector, frame }
}

const pagePoints = (graph: ReturnType<typeof setup>['graph'], id: string) => {
  const node = graph.getNode(id)!
  const m = absoluteTransform(node, graph)
  return node.vectorNetwork!.vertices.map((v) => mapPoints(m, [v.x, v.y]))
}

describe('vector node editing', () => {
  it('records nothing when the mode is entered and left without a change', () => {
    const { core, graph, vector } = setup({ rotation: 30 })
    const before = structuredClone(graph.getNode(vector.id)!.vectorNetwork)
    core.vectors.enterNodeEditMode(vector.id)
    core.vectors.exitNodeEditMode(true)
    expect(core.undo.undoStack).toHaveLength(0)
    expect(graph.getNode(vector.id)!.vectorNetwork).toEqual(before)
    expect(core.state.nodeEditState).toBeNull()
  })

  it('keeps a rotated node rotated and its other vertices where they were on the page, in one step', () => {
    const { core, graph, vector } = setup({ rotation: 30 })
    const before = pagePoints(graph, vector.id)
    core.vectors.enterNodeEditMode(vector.id)
    const edit = core.vectors.getNodeEditState()!
    core.vectors.nodeEditPushHistory()
    edit.vertices[2]!.x += 40
    core.vectors.commitNodeEditChanges()
    core.vectors.exitNodeEditMode(true)
    const node = graph.getNode(vector.id)!
    expect(node.rotation).toBeCloseTo(30)
    const after = pagePoints(graph, vector.id)
    for (const k of [0, 1]) {
      expect(after[k]![0]).toBeCloseTo(before[k]![0]!, 6)
      expect(after[k]![1]).toBeCloseTo(before[k]![1]!, 6)
    }
    expect(after[2]![0]).toBeCloseTo(before[2]![0]! + 40, 6)
    expect(core.undo.undoStack.map((entry) => entry.label)).toEqual(['Edit vector'])
    core.undoAction()
    expect(graph.getNode(vector.id)!.vectorNetwork).toEqual(openPath())
  })

  it('closes an open path by joining its endpoints, dropping the regions', () => {
    const { core, vector } = setup()
    core.vectors.enterNodeEditMode(vector.id)
    core.vectors.nodeEditConnectEndpoints(2, 0)
    const edit = core.vectors.getNodeEditState()!
    expect(edit.vertices).toHaveLength(2)
    expect(edit.segments).toHaveLength(2)
    expect(edit.selectedVertexIndices).toEqual([0])
  })

  it('deletes selected vertices from the highest index and undoes and redoes inside the mode', () => {
    const { core, vector } = setup({
      vectorNetwork: { vertices: [0, 1, 2, 3].map((k) => ({ x: k * 10, y: 0 })), segments: [line(0, 1), line(1, 2), line(2, 3)], regions: [] },
    })
    core.vectors.enterNodeEditMode(vector.id)
    core.vectors.nodeEditSelectVertex(1, false)
    core.vectors.nodeEditSelectVertex(3, true)
    core.vectors.nodeEditDeleteSelected()
    const edit = () => core.vectors.getNodeEditState()!
    expect(edit().vertices.map((v) => v.x)).toEqual([40, 60])
    core.vectors.nodeEditUndo()
    expect(edit().vertices).toHaveLength(4)
    core.vectors.nodeEditRedo()
    expect(edit().vertices).toHaveLength(2)
    core.vectors.nodeEditUndo()
    core.vectors.nodeEditAddVertex(45, 60)
    core.vectors.nodeEditRedo()
    expect(edit().vertices).toHaveLength(5)
  })

  it('aligns two or more selected vertices, and answers false for fewer', () => {
    const { core, vector } = setup()
    core.vectors.enterNodeEditMode(vector.id)
    core.vectors.nodeEditSelectVertex(0, false)
    expect(core.vectors.nodeEditAlignVertices('horizontal', 'max')).toBe(false)
    core.vectors.nodeEditSelectVertex(2, true)
    expect(core.vectors.nodeEditAlignVertices('vertical', 'center')).toBe(true)
    expect(core.vectors.getNodeEditState()!.vertices.map((v) => v.y)).toEqual([85, 60, 85])
  })

  it('makes a mirrored partner follow a dragged handle', () => {
    const { core, vector } = setup()
    core.vectors.enterNodeEditMode(vector.id)
    const edit = core.vectors.getNodeEditState()!
    edit.vertices[1]!.handleMirroring = 'ANGLE_AND_LENGTH'
    core.vectors.nodeEditSetHandle(0, 'tangentEnd', { x: -10, y: 5 })
    expect(edit.segments[1]!.tangentStart).toEqual({ x: 10, y: -5 })
    core.vectors.nodeEditSetHandle(0, 'tangentEnd', { x: -20, y: 0 }, { breakMirroring: true })
    expect(edit.segments[1]!.tangentStart).toEqual({ x: 10, y: -5 })
    expect(edit.vertices[1]!.handleMirroring).toBe('NONE')
  })
})

describe('the pen', () => {
  it('commits two clicks and Enter as an open vector with the default stroke, one undo step', () => {
    const { core, graph } = headlessEditor()
    core.setActiveTool('PEN')
    core.vectors.penAddVertex(100, 120)
    core.vectors.penAddVertex(40, 200)
    core.vectors.penCommit(false)
    const [id] = core.state.selectedIds
    const node = graph.getNode(id!)!
    expect(node).toMatchObject({ type: 'VECTOR', name: 'Vector', x: 40, y: 120, width: 60, height: 80, fills: [] })
    expect(node.strokes).toEqual([{ color: { r: 0, g: 0, b: 0, a: 1 }, weight: 2, opacity: 1, visible: true, align: 'CENTER' }])
    expect(node.vectorNetwork!.segments).toHaveLength(1)
    expect(core.state.activeTool).toBe('SELECT')
    expect(core.undo.undoStack.map((entry) => entry.label)).toEqual(['Create vector'])
    core.undoAction()
    expect(graph.getNode(id!)).toBeUndefined()
    core.redoAction()
    expect(graph.getNode(id!)!.vectorNetwork).toEqual(node.vectorNetwork)
  })

  it('closes a four-point path into one loop and drags a smooth point', () => {
    const { core, graph } = headlessEditor()
    core.setActiveTool('PEN')
    for (const [x, y] of [[100, 100], [200, 100], [200, 200]]) core.vectors.penAddVertex(x!, y!)
    core.vectors.penSetDragTangent(1, 1)
    expect(getPenState(core.state)!.segments[1]!.tangentEnd).toEqual({ x: -1, y: -1 })
    core.vectors.penSetDragTangent(0, 0)
    core.vectors.penAddVertex(100, 200)
    core.vectors.penSetPendingClose(true)
    core.vectors.penCommit(true)
    const node = graph.getNode([...core.state.selectedIds][0]!)!
    expect(node.vectorNetwork!.regions).toEqual([{ windingRule: 'NONZERO', loops: [[0, 1, 2, 3]] }])
  })

  it('commits an open path when another tool is chosen', () => {
    const { core, graph, page } = headlessEditor()
    core.setActiveTool('PEN')
    core.vectors.penAddVertex(0, 0)
    core.vectors.penAddVertex(10, 10)
    core.setActiveTool('RECTANGLE')
    expect(core.state.penState).toBeNull()
    expect(graph.getChildren(page.id).map((n) => n.type)).toEqual(['VECTOR'])
    expect(core.state.activeTool).toBe('RECTANGLE')
  })
})

describe('resuming a vector with the pen', () => {
  it('writes back into the same node, kept in its frame, as one step whose undo restores it', () => {
    const { core, graph, vector, frame } = setup({ effects: [], opacity: 0.5 }, 'frame')
    const before = graph.createNode('RECTANGLE', frame!.id, {})
    const after = graph.createNode('RECTANGLE', frame!.id, {})
    graph.reorderChild(vector.id, frame!.id, 1)
    const original = structuredClone(graph.getNode(vector.id)!)
    core.vectors.penResumeOnPath(vector.id)
    expect(graph.getNode(vector.id)).toBeDefined()
    core.vectors.penAddVertex(0, 0)
    core.vectors.penCommit(false)
    const node = graph.getNode(vector.id)!
    expect(node.parentId).toBe(frame!.id)
    expect(graph.getChildren(frame!.id).map((n) => n.id)).toEqual([before.id, vector.id, after.id])
    expect(node).toMatchObject({ name: 'Path', opacity: 0.5 })
    expect(node.vectorNetwork!.vertices).toHaveLength(4)
    expect(pagePoints(graph, vector.id).at(-1)).toEqual([0, 0])
    expect(core.undo.undoStack).toHaveLength(1)
    core.undoAction()
    expect(graph.getNode(vector.id)).toMatchObject({ x: original.x, y: original.y, vectorNetwork: original.vectorNetwork })
  })

  it('does not take up a vector of a read-only library definition', () => {
    const { core, graph, vector } = setup()
    const component = graph.createNode('COMPONENT', graph.getPages()[0]!.id, {})
    graph.reparentNode(vector.id, component.id)
    graph.updateNode(component.id, { librarySource: { identity: { libraryId: 'lib', assetKey: 'k', revisionId: 'r' }, sourceNodeId: null, readOnly: true } })
    core.vectors.penResumeOnPath(vector.id)
    core.vectors.enterNodeEditMode(vector.id)
    expect([core.state.penState, core.state.nodeEditState]).toEqual([null, null])
  })

  it('leaves the source unchanged on cancel', () => {
    const { core, graph, vector } = setup({}, 'frame')
    const original = structuredClone(graph.getNode(vector.id)!)
    core.vectors.penResumeOnPath(vector.id)
    core.vectors.penAddVertex(0, 0)
    core.vectors.penCancel()
    expect(graph.getNode(vector.id)).toEqual(original)
    expect(core.undo.undoStack).toHaveLength(0)
  })

  it('continues from an endpoint and keeps the unconnected part of the network', () => {
    const network: VectorNetwork = {
      vertices: [{ x: 0, y: 0 }, { x: 10, y: 0 }, { x: 20, y: 0 }, { x: 0, y: 30 }, { x: 10, y: 30 }],
      segments: [line(0, 1), line(2, 1), line(3, 4)],
      regions: [],
    }
    const { core, graph, vector } = setup({ x: 0, y: 0, width: 20, height: 30, vectorNetwork: network })
    core.vectors.penResumeFromEndpoint(vector.id, 0)
    const pen = getPenState(core.state)!
    expect(pen.vertices.map((v) => v.x)).toEqual([20, 10, 0])
    core.vectors.penAddVertex(0, 50)
    core.vectors.penCommit(false)
    expect(graph.getNode(vector.id)!.vectorNetwork!.segments).toHaveLength(4)
  })
})

describe('leaving point editing', () => {
  it('ends when another node is selected, keeping what was edited', () => {
    const { core, graph, vector } = setup()
    const other = graph.createNode('RECTANGLE', graph.getPages()[0]!.id, {})
    core.vectors.enterNodeEditMode(vector.id)
    core.vectors.getNodeEditState()!.vertices[0]!.x -= 10
    core.setSelectedIds(new Set([other.id]))
    expect(core.state.nodeEditState).toBeNull()
    expect(core.undo.undoStack.map((entry) => entry.label)).toEqual(['Edit vector'])
  })
})
