// A vector's edited geometry as file fields: its network blob with the vertex styles, fill outlines rebuilt
// from the network (each region keeping its paints), and no stroke outlines, which readers rebuild.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { VectorNetwork, VectorVertex } from '../../model/graph/nodes/vector-types'
import { vectorNetworkToFillGeometry } from '../../render/geometry/network-fill-geometry'
import type { NodeChange } from './kiwi-records'
import { paint } from './node-change-fields'

type Style = Record<string, unknown> & { styleID: number }

/** The styles of the vertices that carry any, keyed by their text so equal styles share an id. */
function vertexStyles(vertices: readonly VectorVertex[], table: Style[]): number[] {
  const ids = new Map<string, number>()
  return vertices.map((vertex) => {
    const style: Record<string, unknown> = {}
    if (vertex.handleMirroring) style.handleMirroring = vertex.handleMirroring
    if (vertex.strokeCap) style.strokeCap = vertex.strokeCap
    if (vertex.strokeJoin) style.strokeJoin = vertex.strokeJoin
    if (Object.keys(style).length === 0) return 0
    const key = JSON.stringify(style)
    let id = ids.get(key)
    if (id === undefined) {
      id = table.length + 1
      ids.set(key, id)
      table.push({ styleID: id, ...style })
    }
    return id
  })
}

/** Little-endian: counts, 12-byte vertices, 28-byte segments, then regions of loops (the reader's layout). */
export function encodeVectorNetworkBlob(network: VectorNetwork, vertexStyleIds: readonly number[]): Uint8Array {
  const loops = network.regions.reduce((sum, region) => sum + 2 + region.loops.reduce((n, loop) => n + 1 + loop.length, 0), 0)
  const bytes = new Uint8Array(12 + network.vertices.length * 12 + network.segments.length * 28 + loops * 4)
  const view = new DataView(bytes.buffer)
  let offset = 0
  const u32 = (value: number) => {
    view.setUint32(offset, value, true)
    offset += 4
  }
  const f32 = (value: number) => {
    view.setFloat32(offset, value, true)
    offset += 4
  }
  u32(network.vertices.length)
  u32(network.segments.length)
  u32(network.regions.length)
  network.vertices.forEach((vertex, k) => {
    u32(vertexStyleIds[k] ?? 0)
    f32(vertex.x)
    f32(vertex.y)
  })
  for (const segment of network.segments) {
    u32(0)
    u32(segment.start)
    f32(segment.tangentStart.x)
    f32(segment.tangentStart.y)
    u32(segment.end)
    f32(segment.tangentEnd.x)
    f32(segment.tangentEnd.y)
  }
  for (const region of network.regions) {
    u32(region.windingRule === 'EVENODD' ? 0 : 1)
    u32(region.loops.length)
    for (const loop of region.loops) {
      u32(loop.length)
      for (const index of loop) u32(index)
    }
  }
  return bytes
}

/** Writes the vector's network and fill outlines into the record, appending their blobs. */
export function writeVectorGeometry(node: SceneNode, out: NodeChange, blobs: Uint8Array[]): void {
  const network = node.vectorNetwork
  if (node.type !== 'VECTOR' || !network) return
  const table: Style[] = []
  const styleIds = vertexStyles(network.vertices, table)
  const fillGeometry = vectorNetworkToFillGeometry(network, node.fillGeometry).map((entry) => {
    const path: Record<string, unknown> = { windingRule: entry.windingRule === 'EVENODD' ? 'ODD' : 'NONZERO', commandsBlob: blobs.push(entry.commandsBlob) - 1 }
    if (entry.fills) {
      const styleID = table.length + 1
      table.push({ styleID, fillPaints: entry.fills.map(paint) })
      path.styleID = styleID
    }
    return path
  })
  const networkBlob = blobs.push(encodeVectorNetworkBlob(network, styleIds)) - 1
  out.vectorData = { vectorNetworkBlob: networkBlob, normalizedSize: { x: node.width, y: node.height }, styleOverrideTable: table }
  out.fillGeometry = fillGeometry
  delete out.strokeGeometry
}
