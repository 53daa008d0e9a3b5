// The properties of one VECTOR node drawn like a list of nodes, from their outlines.
import { cloneFills } from '../../graph/copying/clone-values'
import { translated } from '../../graph/geometry/matrix'
import { vectorNetworkBounds } from '../../graph/geometry/network-bounds'
import { svgPathToVectorNetwork } from '../../graph/geometry/svg-path-network'
import { transformVectorNetwork } from '../../graph/geometry/vector-network'
import type { SceneNode } from '../../graph/nodes/node-types'
import type { Fill, Stroke } from '../../graph/nodes/paint-types'
import type { VectorNetwork } from '../../graph/nodes/vector-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { NodeOutlineService, OutlineKind } from '../services/node-outlines'

export interface VectorProps {
  name: string
  x: number
  y: number
  width: number
  height: number
  fills: Fill[]
  vectorNetwork: VectorNetwork
}

/** A stroke's paint as the fill of its outline. */
const strokeAsFill = (stroke: Stroke): Fill => ({ type: 'SOLID', color: { ...stroke.color }, opacity: stroke.opacity, visible: stroke.visible })

/**
 * Stroke outlines are painted as the strokes were; a shape with its strokes keeps its fills, or takes its
 * strokes' paints when it has no visible fill (a line), so that the vector looks as the node did.
 */
function outlinePaints(kind: OutlineKind, node: SceneNode): Fill[] {
  const strokes = node.strokes.filter((stroke) => stroke.visible).map(strokeAsFill)
  if (kind === 'stroke') return strokes
  return node.fills.some((fill) => fill.visible) ? cloneFills(node.fills) : strokes
}

/**
 * The outlines become one network placed at their bounds in the nodes' parent; nothing when a node
 * has no outline or the result has no area in either direction.
 */
function vectorPropsOf(kind: OutlineKind, outlines: NodeOutlineService, graph: SceneGraph, nodes: readonly SceneNode[]): VectorProps | null {
  const [first] = nodes
  if (!first) return null
  const path = outlines.outlineSvgPath(nodes, graph, kind)
  if (path === null) return null
  const network = svgPathToVectorNetwork(path, 'NONZERO')
  const bounds = vectorNetworkBounds(network)
  if (!(bounds.width > 0) || !(bounds.height > 0)) return null
  return {
    name: 'Flatten',
    x: bounds.x,
    y: bounds.y,
    width: bounds.width,
    height: bounds.height,
    fills: outlinePaints(kind, first),
    vectorNetwork: transformVectorNetwork(translated(-bounds.x, -bounds.y), network),
  }
}

/** The nodes' shapes with their stroke outlines, as one vector. */
export function flattenToVectorProps(outlines: NodeOutlineService, graph: SceneGraph, nodes: readonly SceneNode[]): VectorProps | null {
  return vectorPropsOf('fill', outlines, graph, nodes)
}

/** Only the nodes' stroke outlines, as one vector. */
export function outlineStrokesToVectorProps(outlines: NodeOutlineService, graph: SceneGraph, nodes: readonly SceneNode[]): VectorProps | null {
  return vectorPropsOf('stroke', outlines, graph, nodes)
}
