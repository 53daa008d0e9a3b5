// Drawing with the pen: placing points, shaping their handles, and turning the path into a vector node.
import { cloneFills, cloneStrokes } from '../../graph/copying/clone-values'
import { deepCopy } from '../../graph/copying/deep-copy'
import { translated } from '../../graph/geometry/matrix'
import { vectorNetworkBounds } from '../../graph/geometry/network-bounds'
import { mergeVectorNetworks, transformVectorNetwork } from '../../graph/geometry/vector-network'
import type { Point } from '../../graph/nodes/basic-types'
import type { Stroke } from '../../graph/nodes/paint-types'
import type { VectorNetwork } from '../../graph/nodes/vector-types'
import type { EditorContext } from '../editor-context'
import type { NodeUpdates } from '../node-updates/node-updates'
import { recreateNode } from '../operations/node-restore'
import { pageNetworkChanges } from './network-placement'
import { getPenState, isClosing, setPenState, type PenState } from './pen-state'

export type PenContext = Pick<EditorContext, 'graph' | 'state' | 'undo' | 'requestRender' | 'requestRepaint' | 'setSelectedIds' | 'setActiveTool'>

export interface DragTangentOptions {
  keepOpposite?: boolean
  constrainToOpposite?: boolean
  oppositeTangent?: Point | null
}

export const DEFAULT_PEN_STROKE: Readonly<Stroke> = Object.freeze({ color: { r: 0, g: 0, b: 0, a: 1 }, weight: 2, opacity: 1, visible: true, align: 'CENTER' })

const negate = (p: Point): Point => ({ x: -p.x, y: -p.y })

/** The first segment's tangent at point 0 (its start, else its end), for a closing knot. */
export function firstTangentSlot(pen: PenState): { index: number; field: 'tangentStart' | 'tangentEnd' } | null {
  const first = pen.segments[0]
  if (!first) return null
  if (first.start === 0) return { index: 0, field: 'tangentStart' }
  return first.end === 0 ? { index: 0, field: 'tangentEnd' } : null
}

/** The knot's current opposite handle: at point 0 when closing, else the last segment's end tangent. */
export function currentOppositeHandle(pen: PenState): Point | null {
  if (isClosing(pen)) {
    const slot = firstTangentSlot(pen)
    return slot ? { ...pen.segments[slot.index]![slot.field] } : null
  }
  const last = pen.segments[pen.segments.length - 1]
  return last ? { ...last.tangentEnd } : null
}

export function createPenPath(ctx: PenContext, updates: Pick<NodeUpdates, 'updateNodeWithUndo'>) {
  const current = () => getPenState(ctx.state)
  const clearPen = () => {
    setPenState(ctx.state, null)
    ctx.state.penCursorX = null
    ctx.state.penCursorY = null
  }

  function penAddVertex(x: number, y: number): void {
    const pen = current()
    if (!pen) {
      setPenState(ctx.state, { vertices: [{ x, y }], segments: [], dragTangent: null, oppositeDragTangent: null, pendingClose: false, closingToFirst: false })
      ctx.requestRender()
      return
    }
    const start = pen.vertices.length - 1
    pen.vertices.push({ x, y })
    pen.segments.push({ start, end: start + 1, tangentStart: pen.dragTangent ? { ...pen.dragTangent } : { x: 0, y: 0 }, tangentEnd: { x: 0, y: 0 } })
    pen.dragTangent = null
    pen.oppositeDragTangent = null
    pen.pendingClose = false
    ctx.requestRender()
  }

  function writeOpposite(pen: PenState, closing: boolean, handle: Point): void {
    if (closing) {
      const slot = firstTangentSlot(pen)
      if (slot) pen.segments[slot.index]![slot.field] = { ...handle }
      return
    }
    const last = pen.segments[pen.segments.length - 1]
    if (last) last.tangentEnd = { ...handle }
  }

  /** Shapes the current knot's handles from the drag offset d. */
  function penSetDragTangent(dx: number, dy: number, options: DragTangentOptions = {}): void {
    const pen = current()
    if (!pen) return
    const closing = isClosing(pen)
    const knot = closing ? pen.vertices[0]! : pen.vertices[pen.vertices.length - 1]!
    let d = { x: dx, y: dy }
    const lastEnd = pen.segments[pen.segments.length - 1]?.tangentEnd
    const u = options.oppositeTangent ?? pen.oppositeDragTangent ?? (lastEnd ? { ...lastEnd } : negate(d))
    if (options.constrainToOpposite) {
      const length = Math.hypot(u.x, u.y)
      if (length >= 1e-6) {
        const along = Math.max(0, -(d.x * u.x + d.y * u.y) / length)
        d = { x: (-u.x / length) * along, y: (-u.y / length) * along }
      }
    }
    pen.dragTangent = d
    if (options.keepOpposite ?? closing) {
      pen.oppositeDragTangent = { ...u }
      writeOpposite(pen, closing, u)
      knot.handleMirroring = options.constrainToOpposite ? 'ANGLE' : 'NONE'
    } else {
      writeOpposite(pen, closing, negate(d))
      knot.handleMirroring = 'ANGLE_AND_LENGTH'
    }
    ctx.requestRender()
  }

  function penSetClosingToFirst(closing: boolean): void {
    const pen = current()
    if (!pen) return
    pen.closingToFirst = closing
    ctx.requestRender()
  }

  function penSetPendingClose(pending: boolean): void {
    const pen = current()
    if (!pen) return
    pen.pendingClose = pending
    ctx.requestRepaint()
  }

  function penSetKnotPosition(x: number, y: number): void {
    const pen = current()
    const knot = pen && (isClosing(pen) ? pen.vertices[0] : pen.vertices[pen.vertices.length - 1])
    if (!knot) return
    knot.x = x
    knot.y = y
    ctx.requestRender()
  }

  /** The drawn network in page coordinates, closed when asked and possible. */
  function drawnNetwork(pen: PenState, close: boolean): VectorNetwork {
    const network: VectorNetwork = deepCopy({ vertices: pen.vertices, segments: pen.segments, regions: [] })
    if (close && isClosing(pen)) {
      network.segments.push({ start: pen.vertices.length - 1, end: 0, tangentStart: { x: 0, y: 0 }, tangentEnd: pen.dragTangent ? { ...pen.dragTangent } : { x: 0, y: 0 } })
      network.regions = [{ windingRule: 'NONZERO', loops: [network.segments.map((_, k) => k)] }]
    }
    return network
  }

  /** A resumed path goes back into its node as one step; it is no new node. */
  function commitResumed(pen: PenState, network: VectorNetwork): string | null {
    const node = pen.resumingNodeId ? ctx.graph.getNode(pen.resumingNodeId) : undefined
    if (node?.type !== 'VECTOR') return null
    const merged = pen.keptNetwork ? mergeVectorNetworks([pen.keptNetwork, network]) : network
    const changes = pageNetworkChanges(node, ctx.graph, merged)
    if (!changes) return null
    updates.updateNodeWithUndo(node.id, changes, 'Edit vector')
    return node.id
  }

  function createVector(pen: PenState, network: VectorNetwork): string {
    const graph = ctx.graph
    const b = vectorNetworkBounds(network)
    const created = graph.createNode('VECTOR', ctx.state.currentPageId, {
      name: 'Vector',
      x: b.x,
      y: b.y,
      width: b.width,
      height: b.height,
      vectorNetwork: transformVectorNetwork(translated(-b.x, -b.y), network),
      fills: pen.resumedFills ? cloneFills(pen.resumedFills) : [],
      strokes: pen.resumedStrokes ? cloneStrokes(pen.resumedStrokes) : [{ ...DEFAULT_PEN_STROKE, color: { ...DEFAULT_PEN_STROKE.color } }],
    })
    const copy = deepCopy(created)
    ctx.undo.push({
      label: `Create ${copy.type.toLowerCase()}`,
      forward: () => void recreateNode(graph, copy, copy.parentId),
      inverse: () => {
        graph.deleteNode(copy.id)
        if (ctx.state.selectedIds.has(copy.id)) {
          const next = new Set(ctx.state.selectedIds)
          next.delete(copy.id)
          ctx.setSelectedIds(next)
        }
      },
    })
    return copy.id
  }

  /** Turns the path into a vector (or back into the resumed one); a path under two points is dropped. */
  function penCommit(close = false): void {
    const pen = current()
    if (!pen || pen.vertices.length < 2) {
      clearPen()
      ctx.requestRender()
      return
    }
    const network = drawnNetwork(pen, close)
    const id = commitResumed(pen, network) ?? createVector(pen, network)
    ctx.setSelectedIds(new Set([id]))
    clearPen()
    ctx.setActiveTool('SELECT')
    ctx.requestRender()
  }

  /** Drops the path; a resumed vector shows again as it was. */
  function penCancel(): void {
    clearPen()
    ctx.setActiveTool('SELECT')
    ctx.requestRender()
  }

  return { penAddVertex, penSetDragTangent, penSetClosingToFirst, penSetPendingClose, penSetKnotPosition, penCommit, penCancel }
}

export type PenPath = ReturnType<typeof createPenPath>
