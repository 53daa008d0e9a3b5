// The path the pen is drawing, kept in the editor state in page coordinates until it is committed.
import type { Point } from '../../graph/nodes/basic-types'
import type { Fill, Stroke } from '../../graph/nodes/paint-types'
import type { VectorNetwork, VectorSegment, VectorVertex } from '../../graph/nodes/vector-types'
import type { EditorState } from '../editor-state'

export interface PenState {
  vertices: VectorVertex[]
  segments: VectorSegment[]
  dragTangent: Point | null
  oppositeDragTangent: Point | null
  pendingClose: boolean
  closingToFirst: boolean
  /** A resumed path: the vector it came from, which stays in the document (not drawn) until the commit. */
  resumingNodeId?: string
  resumedFills?: Fill[]
  resumedStrokes?: Stroke[]
  /** The parts of the resumed vector's network the pen path does not carry, in page coordinates. */
  keptNetwork?: VectorNetwork
}

export function getPenState(state: EditorState): PenState | null {
  return state.penState as unknown as PenState | null
}

export function setPenState(state: EditorState, pen: PenState | null): void {
  state.penState = pen as unknown as Record<string, unknown> | null
}

/** Closing needs more than two points; the knot is then the first point, otherwise the last. */
export const isClosing = (pen: PenState) => pen.pendingClose && pen.vertices.length > 2

export const PEN_CLOSE_RADIUS = 8
/** A drag pulls out a handle only beyond this many canvas units. */
export const PEN_DRAG_THRESHOLD = 2
