// The vertex and handle edits of vector node editing, applied to the live network in page coordinates.
import type { Point } from '../../graph/nodes/basic-types'
import type { HandleMirroring, VectorNetwork } from '../../graph/nodes/vector-types'
import { hitTestSegments } from '../../graph/vector/cubic-geometry'
import { breakAtVertex, deleteVertex, removeVertexJoining, splitSegment } from '../../graph/vector/network-edits'
import { mirrorTangent, otherTangentAt, tangentSlotsAt, type TangentField, type VertexTangentSlot } from '../../graph/vector/tangent-slots'
import type { NodeEditContext, NodeEditMode } from './node-edit-mode'
import { decodeHandleKey, getLiveNetwork, getNodeEditState, setNodeEditNetwork, type NodeEditState } from './node-edit-state'

export interface SetHandleOptions {
  breakMirroring?: boolean
  continuous?: boolean
  lockDirection?: boolean
}

const SEGMENT_HIT_PIXELS = 8

const unit = (p: Point): Point | null => {
  const length = Math.hypot(p.x, p.y)
  return length > 1e-6 ? { x: p.x / length, y: p.y / length } : null
}

/** A slot's direction: its tangent, or towards its neighbour when the tangent is zero. */
export function slotDirection(network: VectorNetwork, vertexIndex: number, slot: VertexTangentSlot): Point | null {
  const tangent = network.segments[slot.segmentIndex]![slot.tangentField]
  if (tangent.x !== 0 || tangent.y !== 0) return unit(tangent)
  const v = network.vertices[vertexIndex]
  const n = network.vertices[slot.neighborIndex]
  return v && n ? unit({ x: n.x - v.x, y: n.y - v.y }) : null
}

/** The slot whose direction scores best against the given one (ties to the first). */
export function bestSlot(network: VectorNetwork, vertexIndex: number, slots: readonly VertexTangentSlot[], direction: Point, score: (dot: number) => number): VertexTangentSlot | null {
  let best: VertexTangentSlot | null = null
  let bestScore = -Infinity
  for (const slot of slots) {
    const d = slotDirection(network, vertexIndex, slot)
    if (!d) continue
    const s = score(d.x * direction.x + d.y * direction.y)
    if (s > bestScore) {
      bestScore = s
      best = slot
    }
  }
  return best
}

export function createNodeEditOperations(ctx: NodeEditContext, mode: Pick<NodeEditMode, 'nodeEditPushHistory'>) {
  const current = () => getNodeEditState(ctx.state)
  const vertexOf = (edit: NodeEditState, segmentIndex: number, field: TangentField) => {
    const segment = edit.segments[segmentIndex]
    return segment ? (field === 'tangentStart' ? segment.start : segment.end) : -1
  }
  /** Replaces the live network after pushing history. */
  const replace = (edit: NodeEditState, network: VectorNetwork) => {
    mode.nodeEditPushHistory()
    setNodeEditNetwork(edit, network)
  }

  function nodeEditSelectVertex(vertexIndex: number, toggle: boolean): void {
    const edit = current()
    if (!edit || !edit.vertices[vertexIndex]) return
    if (!toggle) edit.selectedVertexIndices = [vertexIndex]
    else if (edit.selectedVertexIndices.includes(vertexIndex)) edit.selectedVertexIndices = edit.selectedVertexIndices.filter((k) => k !== vertexIndex)
    else edit.selectedVertexIndices = [...edit.selectedVertexIndices, vertexIndex]
    ctx.requestRepaint()
  }

  /** Aligns two or more selected vertices; false (nothing done) otherwise, so that callers align nodes instead. */
  function nodeEditAlignVertices(axis: 'horizontal' | 'vertical', alignment: 'min' | 'center' | 'max'): boolean {
    const edit = current()
    const selected = edit?.selectedVertexIndices.filter((k) => edit.vertices[k]) ?? []
    if (!edit || selected.length < 2) return false
    const key = axis === 'horizontal' ? 'x' : 'y'
    const values = selected.map((k) => edit.vertices[k]![key])
    const [min, max] = [Math.min(...values), Math.max(...values)]
    const target = alignment === 'min' ? min : alignment === 'max' ? max : (min + max) / 2
    mode.nodeEditPushHistory()
    for (const k of selected) edit.vertices[k]![key] = target
    ctx.requestRender()
    return true
  }

  function nodeEditDeleteSelected(): void {
    const edit = current()
    if (!edit || (edit.selectedHandles.length === 0 && edit.selectedVertexIndices.length === 0)) return
    mode.nodeEditPushHistory()
    let network = getLiveNetwork(edit)
    for (const key of edit.selectedHandles) {
      const handle = decodeHandleKey(key)
      const segment = handle && network.segments[handle.segmentIndex]
      if (handle && segment) segment[handle.tangentField] = { x: 0, y: 0 }
    }
    for (const vertexIndex of [...edit.selectedVertexIndices].sort((a, b) => b - a)) {
      const next = deleteVertex(network, vertexIndex)
      if (!next) break
      network = next
    }
    setNodeEditNetwork(edit, network)
    edit.selectedVertexIndices = []
    edit.selectedHandles = []
    ctx.requestRender()
  }

  function nodeEditBreakAtVertex(): void {
    const edit = current()
    const [vertexIndex] = edit?.selectedVertexIndices ?? []
    if (!edit || vertexIndex === undefined) return
    replace(edit, breakAtVertex(getLiveNetwork(edit), vertexIndex))
    edit.selectedHandles = []
    edit.selectedVertexIndices = [vertexIndex]
    ctx.requestRender()
  }

  /** Merges vertex `from` into `to`: segments that became empty and all regions go. */
  function nodeEditConnectEndpoints(from: number, to: number): void {
    const edit = current()
    if (!edit || from === to || !edit.vertices[from] || !edit.vertices[to]) return
    const renumber = (k: number) => (k === from ? (to > from ? to - 1 : to) : k > from ? k - 1 : k)
    const live = getLiveNetwork(edit)
    replace(edit, {
      vertices: live.vertices.filter((_, k) => k !== from),
      segments: live.segments.map((s) => ({ ...s, start: renumber(s.start), end: renumber(s.end) })).filter((s) => s.start !== s.end),
      regions: [],
    })
    edit.selectedVertexIndices = [renumber(to)]
    edit.selectedHandles = []
    ctx.requestRender()
  }

  function nodeEditAddVertex(x: number, y: number): void {
    const edit = current()
    if (!edit) return
    const live = getLiveNetwork(edit)
    const hit = hitTestSegments({ x, y }, live, SEGMENT_HIT_PIXELS / (ctx.state.zoom || 1))
    const split = hit && splitSegment(live, hit.segmentIndex, hit.t)
    if (!split) return
    replace(edit, split.network)
    edit.selectedVertexIndices = [split.vertexIndex]
    edit.selectedHandles = []
    ctx.requestRender()
  }

  function nodeEditRemoveVertex(vertexIndex: number): void {
    const edit = current()
    const next = edit && removeVertexJoining(getLiveNetwork(edit), vertexIndex)
    if (!edit || !next) return
    replace(edit, next)
    edit.selectedVertexIndices = []
    edit.selectedHandles = []
    ctx.requestRender()
  }

  const setMirroring = (edit: NodeEditState, vertexIndex: number, mirroring: HandleMirroring) => {
    const vertex = edit.vertices[vertexIndex]
    if (vertex) vertex.handleMirroring = mirroring
  }

  /** Sets one handle in the live network (the drag start pushed history); its partner follows the vertex's mirroring. */
  function nodeEditSetHandle(segmentIndex: number, tangentField: TangentField, tangent: Point, options: SetHandleOptions = {}): void {
    const edit = current()
    const segment = edit?.segments[segmentIndex]
    if (!edit || !segment) return
    const vertexIndex = vertexOf(edit, segmentIndex, tangentField)
    const vertex = edit.vertices[vertexIndex]
    if (!vertex) return
    const network = { vertices: edit.vertices, segments: edit.segments, regions: edit.regions }
    let g = { ...tangent }
    if (options.continuous) {
      const own = tangentSlotsAt(network, vertexIndex).find((s) => s.segmentIndex === segmentIndex && s.tangentField === tangentField)
      const ownDirection = own && slotDirection(network, vertexIndex, own)
      const others = tangentSlotsAt(network, vertexIndex).filter((s) => s !== own && !(s.segmentIndex === segmentIndex && s.tangentField === tangentField))
      const opposite = ownDirection && bestSlot(network, vertexIndex, others, ownDirection, (dot) => -dot)
      const direction = opposite && slotDirection(network, vertexIndex, opposite)
      if (direction) {
        const length = Math.max(0, -(tangent.x * direction.x + tangent.y * direction.y))
        g = { x: -direction.x * length, y: -direction.y * length }
        setMirroring(edit, vertexIndex, 'ANGLE')
      }
    }
    segment[tangentField] = g
    const mirroring = vertex.handleMirroring ?? 'NONE'
    if (options.lockDirection && mirroring === 'NONE') segment[tangentField] = { ...tangent }
    else if (options.breakMirroring) setMirroring(edit, vertexIndex, 'NONE')
    else if (mirroring !== 'NONE') {
      const partner = otherTangentAt(network, vertexIndex, segmentIndex)
      const partnerSegment = partner && edit.segments[partner.segmentIndex]
      if (partner && partnerSegment) {
        const own = partnerSegment[partner.tangentField]
        const mirrored = mirrorTangent(g, mirroring, Math.hypot(own.x, own.y))
        if (mirrored) partnerSegment[partner.tangentField] = mirrored
      }
    }
    ctx.requestRepaint()
  }

  /** Pulls the target handle out of the vertex; the others follow opposite unless independent. */
  function nodeEditBendHandle(vertexIndex: number, dx: number, dy: number, independent: boolean, targetSegmentIndex: number, targetField: TangentField): void {
    const edit = current()
    if (!edit) return
    const slots = tangentSlotsAt({ vertices: edit.vertices, segments: edit.segments, regions: edit.regions }, vertexIndex)
    if (!slots.some((s) => s.segmentIndex === targetSegmentIndex && s.tangentField === targetField)) return
    for (const slot of slots) {
      const isTarget = slot.segmentIndex === targetSegmentIndex && slot.tangentField === targetField
      if (isTarget) edit.segments[slot.segmentIndex]![slot.tangentField] = { x: dx, y: dy }
      else if (!independent) edit.segments[slot.segmentIndex]![slot.tangentField] = { x: -dx, y: -dy }
    }
    setMirroring(edit, vertexIndex, independent ? 'NONE' : 'ANGLE_AND_LENGTH')
    ctx.requestRepaint()
  }

  function nodeEditZeroVertexHandles(vertexIndex: number): void {
    const edit = current()
    if (!edit || !edit.vertices[vertexIndex]) return
    mode.nodeEditPushHistory()
    for (const slot of tangentSlotsAt({ vertices: edit.vertices, segments: edit.segments, regions: edit.regions }, vertexIndex)) {
      edit.segments[slot.segmentIndex]![slot.tangentField] = { x: 0, y: 0 }
    }
    setMirroring(edit, vertexIndex, 'NONE')
    ctx.requestRender()
  }

  return {
    nodeEditSelectVertex,
    nodeEditAlignVertices,
    nodeEditDeleteSelected,
    nodeEditBreakAtVertex,
    nodeEditConnectEndpoints,
    nodeEditAddVertex,
    nodeEditRemoveVertex,
    nodeEditSetHandle,
    nodeEditBendHandle,
    nodeEditZeroVertexHandles,
  }
}

export type NodeEditOperations = ReturnType<typeof createNodeEditOperations>
