import type { Point } from '../nodes/basic-types'
import type { Matrix3x3 } from './matrix'
import type { VectorNetwork, VectorRegion, VectorSegment } from '../nodes/vector-types'

function copyPoint(point: Point | undefined): Point {
  return point ? { x: point.x, y: point.y } : { x: 0, y: 0 }
}

function copyRegion(region: VectorRegion): VectorRegion {
  return { windingRule: region.windingRule, loops: region.loops.map((loop) => [...loop]) }
}

/**
 * Every segment rebuilt as exactly {start, end, tangentStart, tangentEnd}, missing tangents as (0, 0)
 * and missing regions as []; the vertex list is taken over as it is.
 */
export function normalizeVectorNetwork(network: VectorNetwork): VectorNetwork {
  return {
    vertices: network.vertices,
    segments: (Array.isArray(network.segments) ? network.segments : []).map((segment) => ({
      start: segment.start,
      end: segment.end,
      tangentStart: copyPoint(segment.tangentStart),
      tangentEnd: copyPoint(segment.tangentEnd),
    })),
    regions: network.regions ?? [],
  }
}

export function cloneVectorNetwork(network: VectorNetwork): VectorNetwork {
  return {
    vertices: network.vertices.map((vertex) => ({ ...vertex })),
    segments: network.segments.map((segment) => ({
      ...segment,
      tangentStart: copyPoint(segment.tangentStart),
      tangentEnd: copyPoint(segment.tangentEnd),
    })),
    regions: (network.regions ?? []).map(copyRegion),
  }
}

/** One network holding all of them, indices shifted past the networks before. */
export function mergeVectorNetworks(networks: readonly VectorNetwork[]): VectorNetwork {
  const merged: VectorNetwork = { vertices: [], segments: [], regions: [] }
  for (const network of networks) {
    const vertexOffset = merged.vertices.length
    const segmentOffset = merged.segments.length
    for (const vertex of network.vertices) merged.vertices.push({ ...vertex })
    for (const segment of network.segments) {
      merged.segments.push({
        start: segment.start + vertexOffset,
        end: segment.end + vertexOffset,
        tangentStart: copyPoint(segment.tangentStart),
        tangentEnd: copyPoint(segment.tangentEnd),
      })
    }
    for (const region of network.regions ?? []) {
      merged.regions.push({
        windingRule: region.windingRule,
        loops: region.loops.map((loop) => loop.map((index) => index + segmentOffset)),
      })
    }
  }
  return merged
}

/** Vertices through the whole transform, tangents through its linear part only. */
export function transformVectorNetwork(m: Matrix3x3, network: VectorNetwork): VectorNetwork {
  const [a = 1, b = 0, tx = 0, c = 0, d = 1, ty = 0] = m
  const linear = (point: Point | undefined): Point => {
    const p = copyPoint(point)
    return { x: a * p.x + b * p.y, y: c * p.x + d * p.y }
  }
  return {
    vertices: network.vertices.map((vertex) => ({
      ...vertex,
      x: a * vertex.x + b * vertex.y + tx,
      y: c * vertex.x + d * vertex.y + ty,
    })),
    segments: network.segments.map(
      (segment): VectorSegment => ({
        ...segment,
        tangentStart: linear(segment.tangentStart),
        tangentEnd: linear(segment.tangentEnd),
      }),
    ),
    regions: (network.regions ?? []).map(copyRegion),
  }
}

/** Structural equality where NaN equals NaN. */
function structurallyEqual(a: unknown, b: unknown): boolean {
  if (a === b) return true
  if (typeof a === 'number' && typeof b === 'number') return Number.isNaN(a) && Number.isNaN(b)
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null) return false
  if (Array.isArray(a) !== Array.isArray(b)) return false
  const keysA = Object.keys(a)
  const keysB = Object.keys(b)
  if (keysA.length !== keysB.length) return false
  for (const key of keysA) {
    if (!Object.prototype.hasOwnProperty.call(b, key)) return false
    if (!structurallyEqual((a as Record<string, unknown>)[key], (b as Record<string, unknown>)[key])) return false
  }
  return true
}

export function vectorNetworksEqual(a: VectorNetwork, b: VectorNetwork): boolean {
  return (
    structurallyEqual(a.vertices, b.vertices) &&
    structurallyEqual(a.segments, b.segments) &&
    structurallyEqual(a.regions, b.regions)
  )
}
