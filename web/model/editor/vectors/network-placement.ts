// Writing a network given in page coordinates into a vector node, keeping its rotation and flips.
import { invert, mapPoints, translated } from '../../graph/geometry/matrix'
import { vectorNetworkBounds } from '../../graph/geometry/network-bounds'
import { transformVectorNetwork } from '../../graph/geometry/vector-network'
import type { NodeChanges, SceneNode } from '../../graph/nodes/node-types'
import type { VectorNetwork } from '../../graph/nodes/vector-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import { absoluteTransform, localTransform } from '../../graph/tree/transform'
import { staleFillGeometry } from '../../graph/vector/stale-fill-geometry'

/**
 * The node's new box, network and geometry so that the page network is drawn where it is: the network in
 * the node's coordinates begins at (0, 0) and the box's centre moves with its bounds. Null when the node's
 * transform has no inverse.
 */
export function pageNetworkChanges(node: SceneNode, graph: SceneGraph, pageNetwork: VectorNetwork): NodeChanges | null {
  const inverse = invert(absoluteTransform(node, graph))
  if (!inverse) return null
  const local = transformVectorNetwork(inverse, pageNetwork)
  const b = vectorNetworkBounds(local)
  const network = transformVectorNetwork(translated(-b.x, -b.y), local)
  const [cx = 0, cy = 0] = mapPoints(localTransform(node), [b.x + b.width / 2, b.y + b.height / 2])
  return {
    x: cx - b.width / 2,
    y: cy - b.height / 2,
    width: b.width,
    height: b.height,
    vectorNetwork: network,
    fillGeometry: staleFillGeometry(network, node.fillGeometry),
    strokeGeometry: [],
  }
}
