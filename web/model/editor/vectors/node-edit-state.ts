// The record of vector node editing kept in the editor state, and reading its live network.
import type { Rect } from '../../graph/nodes/basic-types'
import type { VectorNetwork, VectorRegion, VectorSegment, VectorVertex } from '../../graph/nodes/vector-types'
import { cloneVectorNetwork } from '../../graph/geometry/vector-network'
import type { TangentField } from '../../graph/vector/tangent-slots'
import type { EditorState } from '../editor-state'

export interface NodeEditState {
  nodeId: string
  /** The node's network (node coordinates) at the start or the last commit. */
  origNetwork: VectorNetwork
  origBounds: Rect
  /** The same network in page coordinates. */
  origAbsNetwork: VectorNetwork
  /** The live network, in page coordinates. */
  vertices: VectorVertex[]
  segments: VectorSegment[]
  regions: VectorRegion[]
  history: VectorNetwork[]
  future: VectorNetwork[]
  futureBaseline: VectorNetwork | null
  /** Selected vertices in selection order. */
  selectedVertexIndices: number[]
  /** Handle keys: 2 × segment index, plus 1 for the end tangent. */
  selectedHandles: number[]
  draggedHandleInfo: null
  hoveredHandleInfo: { segmentIndex: number; tangentField: TangentField } | null
}

export function getNodeEditState(state: EditorState): NodeEditState | null {
  return state.nodeEditState as unknown as NodeEditState | null
}

export function getLiveNetwork(edit: NodeEditState): VectorNetwork {
  return cloneVectorNetwork({ vertices: edit.vertices, segments: edit.segments, regions: edit.regions })
}

export function setNodeEditNetwork(edit: NodeEditState, network: VectorNetwork): void {
  const copy = cloneVectorNetwork(network)
  edit.vertices = copy.vertices
  edit.segments = copy.segments
  edit.regions = copy.regions
}

/** A handle key's segment and field, or null for a key that names no handle. */
export function decodeHandleKey(key: number): { segmentIndex: number; tangentField: TangentField } | null {
  if (!Number.isSafeInteger(key) || key < 0) return null
  return { segmentIndex: Math.floor(key / 2), tangentField: key % 2 === 0 ? 'tangentStart' : 'tangentEnd' }
}

export const handleKey = (segmentIndex: number, tangentField: TangentField) => 2 * segmentIndex + (tangentField === 'tangentEnd' ? 1 : 0)
