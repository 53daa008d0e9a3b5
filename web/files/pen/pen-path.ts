import { svgPathToVectorNetwork } from '../../model/graph/geometry/svg-path-network'
import type { VectorNetwork } from '../../model/graph/nodes/vector-types'

const MIN_SIDE = 0.01
const SCALE_TOLERANCE = 0.01

/** The path's network scaled about its box's top-left corner so that the box fills width × height. */
export function fitPathToBox(d: string, width: number, height: number): VectorNetwork {
  const network = svgPathToVectorNetwork(d)
  if (network.vertices.length === 0) return network
  let [minX, minY, maxX, maxY] = [Infinity, Infinity, -Infinity, -Infinity]
  for (const { x, y } of network.vertices) {
    ;[minX, minY, maxX, maxY] = [Math.min(minX, x), Math.min(minY, y), Math.max(maxX, x), Math.max(maxY, y)]
  }
  const [boxWidth, boxHeight] = [maxX - minX, maxY - minY]
  if (boxWidth < MIN_SIDE || boxHeight < MIN_SIDE) return network
  const [sx, sy] = [width / boxWidth, height / boxHeight]
  if (Math.abs(sx - 1) <= SCALE_TOLERANCE && Math.abs(sy - 1) <= SCALE_TOLERANCE) return network
  return {
    vertices: network.vertices.map((vertex) => ({ ...vertex, x: minX + (vertex.x - minX) * sx, y: minY + (vertex.y - minY) * sy })),
    segments: network.segments.map((segment) => ({
      ...segment,
      tangentStart: { x: segment.tangentStart.x * sx, y: segment.tangentStart.y * sy },
      tangentEnd: { x: segment.tangentEnd.x * sx, y: segment.tangentEnd.y * sy },
    })),
    regions: network.regions,
  }
}
