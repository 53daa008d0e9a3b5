import type { GeometryPath, VectorNetwork } from '../../../model/graph/nodes/vector-types'
import { decodeVectorNetworkBlob } from './vector-network-blob'
import { list, num, rec, type Rec } from './kiwi-values'
import { fileToFills, type ColorVariableResolver } from './paints'

/** The blob a number names, or nothing for an index outside the list or an empty blob. */
export function blobAt(blobs: Uint8Array[], index: unknown): Uint8Array | undefined {
  if (typeof index !== 'number' || !Number.isInteger(index)) return undefined
  const blob = blobs[index]
  return blob && blob.length > 0 ? blob : undefined
}

/** The node's vector network, stretched from its normalised size to the node's size. */
export function vectorNetworkOf(change: Rec, blobs: Uint8Array[]): VectorNetwork | null {
  const vectorData = rec(change.vectorData)
  const blob = blobAt(blobs, vectorData?.vectorNetworkBlob)
  if (!vectorData || !blob) return null
  let network: VectorNetwork
  try {
    network = decodeVectorNetworkBlob(blob, vectorData.styleOverrideTable)
  } catch {
    return null
  }
  const normalized = rec(vectorData.normalizedSize)
  const size = rec(change.size)
  const nx = num(normalized?.x, 0)
  const ny = num(normalized?.y, 0)
  const sx = num(size?.x, 0)
  const sy = num(size?.y, 0)
  if (normalized && sx > 0 && sy > 0 && nx > 0 && ny > 0 && (nx !== sx || ny !== sy)) {
    const fx = sx / nx
    const fy = sy / ny
    for (const vertex of network.vertices) {
      vertex.x *= fx
      vertex.y *= fy
    }
    for (const segment of network.segments) {
      segment.tangentStart = { x: segment.tangentStart.x * fx, y: segment.tangentStart.y * fy }
      segment.tangentEnd = { x: segment.tangentEnd.x * fx, y: segment.tangentEnd.y * fy }
    }
  }
  return network
}

function pathsOf(
  value: unknown,
  blobs: Uint8Array[],
  styleFills: ((styleId: unknown) => GeometryPath['fills']) | null,
): GeometryPath[] {
  const paths: GeometryPath[] = []
  for (const entry of list(value)) {
    const path = rec(entry)
    const blob = blobAt(blobs, path?.commandsBlob)
    if (!path || !blob) continue
    const geometry: GeometryPath = {
      windingRule: path.windingRule === 'ODD' ? 'EVENODD' : 'NONZERO',
      commandsBlob: blob,
    }
    const fills = styleFills?.(path.styleID)
    if (fills) geometry.fills = fills
    paths.push(geometry)
  }
  return paths
}

/** Fill and stroke outlines; fill paths take their region's winding rule when the network says so. */
export function geometryOf(
  change: Rec,
  blobs: Uint8Array[],
  network: VectorNetwork | null,
  resolve?: ColorVariableResolver,
): { fillGeometry: GeometryPath[]; strokeGeometry: GeometryPath[] } {
  const table = list(rec(change.vectorData)?.styleOverrideTable)
  const styleFills = (styleId: unknown) => {
    if (typeof styleId !== 'number') return undefined
    const entry = table.map(rec).find((style) => style?.styleID === styleId)
    return entry && Array.isArray(entry.fillPaints) ? fileToFills(entry.fillPaints, resolve) : undefined
  }
  const fillGeometry = pathsOf(change.fillGeometry, blobs, styleFills)
  const regions = network?.regions ?? []
  if (regions.length > 0 && regions.length === fillGeometry.length) {
    fillGeometry.forEach((path, i) => (path.windingRule = regions[i]!.windingRule))
  } else if (fillGeometry.length === 1 && regions.length > 0 && regions.every((r) => r.windingRule === regions[0]!.windingRule)) {
    fillGeometry[0]!.windingRule = regions[0]!.windingRule
  }
  return { fillGeometry, strokeGeometry: pathsOf(change.strokeGeometry, blobs, null) }
}
