// Vector node editing's presses, hover and drags on the canvas.
import type { EditorStore } from '../../model/editor/store/editor-store'
import { handleKey, type NodeEditState } from '../../model/editor/vectors/node-edit-state'
import { bestSlot } from '../../model/editor/vectors/node-edit-operations'
import { hitTestDeep } from '../../model/graph/tree/hit-test'
import type { Point } from '../../model/graph/nodes/basic-types'
import { tangentSlotsAt, type TangentField } from '../../model/graph/vector/tangent-slots'
import type { GestureOwner, OwnedDrag, PointerInput } from '../interaction/gesture-owner'
import { ENDPOINT_JOIN_PIXELS, VERTEX_HIT_PIXELS, handleAt, segmentCountAt, vertexAt } from './node-edit-hits'
import { snapVertexOffset } from './vertex-snapping'

interface EditNodeDrag extends OwnedDrag {
  type: 'edit-node'
  startX: number
  startY: number
  origPositions: Map<number, Point>
}

interface EditHandleDrag extends OwnedDrag {
  type: 'edit-handle'
  segmentIndex: number
  tangentField: TangentField
  vertexIndex: number
  startX: number
  startY: number
  initialTangent: Point
}

interface BendHandleDrag extends OwnedDrag {
  type: 'bend-handle'
  vertexIndex: number
  startX: number
  startY: number
  lockedMode: 'symmetric' | 'independent' | null
  dragSamples: Point[]
  targetSegmentIndex: number | null
  targetTangentField: TangentField | null
}

type NodeEditDrag = EditNodeDrag | EditHandleDrag | BendHandleDrag

const BEND_START = 2
const BEND_SAMPLES = 3

const editOf = (store: EditorStore) => store.vectors.getNodeEditState()
const zoomOf = (store: EditorStore) => store.state.zoom || 1

/** With the pen: Alt removes a vertex, an endpoint resumes drawing from it, empty path adds a vertex. */
function penPress(store: EditorStore, edit: NodeEditState, input: PointerInput): void {
  const vertex = vertexAt(edit, input.cx, input.cy, VERTEX_HIT_PIXELS / zoomOf(store))
  if (vertex < 0) return store.vectors.nodeEditAddVertex(input.cx, input.cy)
  if (input.alt) return store.vectors.nodeEditRemoveVertex(vertex)
  if (segmentCountAt(edit, vertex) !== 1) return
  const nodeId = edit.nodeId
  store.vectors.exitNodeEditMode(true)
  store.vectors.penResumeFromEndpoint(nodeId, vertex)
}

function pressHandle(store: EditorStore, edit: NodeEditState, input: PointerInput): EditHandleDrag | null {
  const hit = handleAt(edit, input.cx, input.cy, zoomOf(store))
  if (!hit) return null
  const key = handleKey(hit.segmentIndex, hit.tangentField)
  if (input.shift) edit.selectedHandles = edit.selectedHandles.includes(key) ? edit.selectedHandles.filter((k) => k !== key) : [...edit.selectedHandles, key]
  else {
    edit.selectedVertexIndices = []
    edit.selectedHandles = [key]
  }
  store.vectors.nodeEditPushHistory()
  store.requestRepaint()
  const tangent = edit.segments[hit.segmentIndex]![hit.tangentField]
  return { type: 'edit-handle', ...hit, startX: input.cx, startY: input.cy, initialTangent: { x: tangent.x, y: tangent.y } }
}

function pressVertex(store: EditorStore, edit: NodeEditState, input: PointerInput): EditNodeDrag | BendHandleDrag | null {
  const vertex = vertexAt(edit, input.cx, input.cy, VERTEX_HIT_PIXELS / zoomOf(store))
  if (vertex < 0) return null
  if (!input.shift) edit.selectedHandles = []
  const at = edit.vertices[vertex]!
  if (input.ctrl || input.meta) {
    store.vectors.nodeEditSelectVertex(vertex, false)
    store.vectors.nodeEditPushHistory()
    return { type: 'bend-handle', vertexIndex: vertex, startX: at.x, startY: at.y, lockedMode: null, dragSamples: [], targetSegmentIndex: null, targetTangentField: null }
  }
  if (!edit.selectedVertexIndices.includes(vertex) || input.shift) store.vectors.nodeEditSelectVertex(vertex, input.shift)
  const current = editOf(store) ?? edit
  const origPositions = new Map<number, Point>()
  for (const k of new Set([...current.selectedVertexIndices, vertex])) {
    const v = current.vertices[k]
    if (v) origPositions.set(k, { x: v.x, y: v.y })
  }
  store.vectors.nodeEditPushHistory()
  return { type: 'edit-node', startX: input.cx, startY: input.cy, origPositions }
}

function moveHandle(store: EditorStore, edit: NodeEditState, drag: EditHandleDrag, input: PointerInput): void {
  const vertex = edit.vertices[drag.vertexIndex]
  if (!vertex) return
  let tangent = { x: input.cx - vertex.x, y: input.cy - vertex.y }
  const mirrored = (vertex.handleMirroring ?? 'NONE') !== 'NONE'
  const length = Math.hypot(drag.initialTangent.x, drag.initialTangent.y)
  if (input.shift && mirrored && length > 1e-6) {
    const along = Math.max(0, (tangent.x * drag.initialTangent.x + tangent.y * drag.initialTangent.y) / length)
    tangent = { x: (drag.initialTangent.x / length) * along, y: (drag.initialTangent.y / length) * along }
  }
  store.vectors.nodeEditSetHandle(drag.segmentIndex, drag.tangentField, tangent, { breakMirroring: input.alt, continuous: input.ctrl || input.meta, lockDirection: input.shift })
}

function moveBend(store: EditorStore, edit: NodeEditState, drag: BendHandleDrag, input: PointerInput): void {
  const dx = input.cx - drag.startX
  const dy = input.cy - drag.startY
  if (drag.lockedMode === null && Math.hypot(dx, dy) < BEND_START) return
  drag.lockedMode ??= input.alt ? 'independent' : 'symmetric'
  if (drag.targetSegmentIndex === null) {
    if (drag.dragSamples.length < BEND_SAMPLES) drag.dragSamples.push({ x: dx, y: dy })
    if (drag.dragSamples.length < BEND_SAMPLES) return
    const sum = drag.dragSamples.reduce((a, p) => ({ x: a.x + p.x, y: a.y + p.y }), { x: 0, y: 0 })
    const length = Math.hypot(sum.x, sum.y) || 1
    const network = { vertices: edit.vertices, segments: edit.segments, regions: edit.regions }
    const target = bestSlot(network, drag.vertexIndex, tangentSlotsAt(network, drag.vertexIndex), { x: sum.x / length, y: sum.y / length }, (dot) => dot)
    if (!target) return
    drag.targetSegmentIndex = target.segmentIndex
    drag.targetTangentField = target.tangentField
  }
  store.vectors.nodeEditBendHandle(drag.vertexIndex, dx, dy, drag.lockedMode === 'independent', drag.targetSegmentIndex, drag.targetTangentField!)
}

function moveVertices(store: EditorStore, edit: NodeEditState, drag: EditNodeDrag, input: PointerInput): void {
  const offset = snapVertexOffset(store, edit, drag.origPositions, { x: input.cx - drag.startX, y: input.cy - drag.startY }, input.ctrl)
  for (const [k, p] of drag.origPositions) {
    const v = edit.vertices[k]
    if (!v) continue
    v.x = p.x + offset.x
    v.y = p.y + offset.y
  }
  store.requestRepaint()
}

/** One dragged endpoint dropped on another endpoint joins them, which closes an open path. */
function joinDroppedEndpoint(store: EditorStore, edit: NodeEditState, drag: EditNodeDrag): void {
  const [dragged] = drag.origPositions.keys()
  if (drag.origPositions.size !== 1 || dragged === undefined || segmentCountAt(edit, dragged) !== 1) return
  const at = edit.vertices[dragged]!
  const radius = ENDPOINT_JOIN_PIXELS / zoomOf(store)
  const other = edit.vertices.findIndex((v, k) => k !== dragged && segmentCountAt(edit, k) === 1 && Math.hypot(v.x - at.x, v.y - at.y) <= radius)
  if (other >= 0) store.vectors.nodeEditConnectEndpoints(dragged, other)
}

export const nodeEditGestureOwner: GestureOwner = {
  press(store, input) {
    const edit = editOf(store)
    if (!edit) return { handled: false }
    if (store.state.activeTool === 'PEN') {
      penPress(store, edit, input)
      return { handled: true }
    }
    const drag = pressHandle(store, edit, input) ?? pressVertex(store, edit, input)
    if (drag) return { handled: true, drag }
    store.vectors.exitNodeEditMode(true)
    return { handled: true }
  },

  hover(store, input) {
    const edit = editOf(store)
    if (!edit) return null
    const hit = handleAt(edit, input.cx, input.cy, zoomOf(store))
    const next = hit ? { segmentIndex: hit.segmentIndex, tangentField: hit.tangentField } : null
    const before = edit.hoveredHandleInfo
    if (before?.segmentIndex !== next?.segmentIndex || before?.tangentField !== next?.tangentField) {
      edit.hoveredHandleInfo = next
      store.requestRepaint()
    }
    return null
  },

  move(store, owned, input) {
    const edit = editOf(store)
    const drag = owned as NodeEditDrag
    if (!edit) return
    if (drag.type === 'edit-node') moveVertices(store, edit, drag, input)
    else if (drag.type === 'edit-handle') moveHandle(store, edit, drag, input)
    else moveBend(store, edit, drag, input)
  },

  release(store, owned) {
    const edit = editOf(store)
    const drag = owned as NodeEditDrag
    if (edit) {
      if (drag.type === 'bend-handle' && drag.lockedMode === null) store.vectors.nodeEditZeroVertexHandles(drag.vertexIndex)
      if (drag.type === 'edit-node') joinDroppedEndpoint(store, edit, drag)
      store.vectors.commitNodeEditChanges()
    }
    store.setSnapGuides([])
  },

  cancel(store) {
    store.vectors.nodeEditCancelDrag()
    store.setSnapGuides([])
  },

  /** A double-click on a vector under the pointer, with the select tool, edits its points. */
  doubleClick(store, input) {
    if (store.state.activeTool !== 'SELECT' || store.state.nodeEditState) return false
    const [onlyId] = store.state.selectedIds
    const only = store.state.selectedIds.size === 1 && onlyId ? store.graph.getNode(onlyId) : undefined
    const hit = hitTestDeep(store.graph, input.cx, input.cy, store.state.currentPageId)
    const target = only?.type === 'VECTOR' && hit?.id === only.id ? only : hit?.type === 'VECTOR' && hit.parentId === store.state.currentPageId ? hit : undefined
    if (!target?.vectorNetwork || target.locked) return false
    store.vectors.enterNodeEditMode(target.id)
    return true
  },
}
