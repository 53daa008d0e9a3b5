// Structural edits of a vector network. Each builds a new network and leaves its input as it was.
import type { Point } from '../nodes/basic-types'
import type { VectorNetwork, VectorRegion, VectorSegment, VectorVertex } from '../nodes/vector-types'
import { cubicPoint, segmentCubic } from '../geometry/network-bounds'
import { cloneVectorNetwork } from '../geometry/vector-network'
import { isStraightSegment, splitCubic } from './cubic-geometry'

/** Old segment index → new index, or null when the segment is gone. */
export type SegmentIndexMap = ReadonlyMap<number, number | null>

const ZERO = (): Point => ({ x: 0, y: 0 })
const minus = (a: Point, b: Point): Point => ({ x: a.x - b.x, y: a.y - b.y })
const copySegment = (s: VectorSegment): VectorSegment => ({ start: s.start, end: s.end, tangentStart: { ...s.tangentStart }, tangentEnd: { ...s.tangentEnd } })

/** Loops through the map: gone entries and repeats dropped, loops under two entries and empty regions dropped. */
export function remapRegions(regions: readonly VectorRegion[], map: SegmentIndexMap): VectorRegion[] {
  const out: VectorRegion[] = []
  for (const region of regions) {
    const loops: number[][] = []
    for (const loop of region.loops) {
      const kept: number[] = []
      for (const index of loop) {
        const mapped = map.get(index)
        if (mapped === null || mapped === undefined || kept[kept.length - 1] === mapped) continue
        kept.push(mapped)
      }
      if (kept.length > 1 && kept[0] === kept[kept.length - 1]) kept.pop()
      if (kept.length >= 2) loops.push(kept)
    }
    if (loops.length > 0) out.push({ ...region, loops })
  }
  return out
}

/** A new vertex at t on the segment; the first half keeps the index, the second is appended. */
export function splitSegment(network: VectorNetwork, segmentIndex: number, t: number): { network: VectorNetwork; vertexIndex: number } | null {
  const segment = network.segments[segmentIndex]
  const cubic = segmentCubic(network, segmentIndex)
  if (!segment || !cubic) return null
  const result = cloneVectorNetwork(network)
  const vertexIndex = network.vertices.length
  const appended = network.segments.length
  let vertex: VectorVertex
  let first: VectorSegment
  let second: VectorSegment
  if (isStraightSegment(segment)) {
    vertex = { x: cubic.p0.x + t * (cubic.p3.x - cubic.p0.x), y: cubic.p0.y + t * (cubic.p3.y - cubic.p0.y), handleMirroring: 'NONE' }
    first = { start: segment.start, end: vertexIndex, tangentStart: ZERO(), tangentEnd: ZERO() }
    second = { start: vertexIndex, end: segment.end, tangentStart: ZERO(), tangentEnd: ZERO() }
  } else {
    const { left, right } = splitCubic(cubic, t)
    vertex = { x: left.p3.x, y: left.p3.y, handleMirroring: 'ANGLE_AND_LENGTH' }
    first = { start: segment.start, end: vertexIndex, tangentStart: minus(left.cp1, cubic.p0), tangentEnd: minus(left.cp2, left.p3) }
    second = { start: vertexIndex, end: segment.end, tangentStart: minus(right.cp1, left.p3), tangentEnd: minus(right.cp2, cubic.p3) }
  }
  result.vertices.push(vertex)
  result.segments[segmentIndex] = first
  result.segments.push(second)
  result.regions = result.regions.map((region) => ({
    ...region,
    loops: region.loops.map((loop) => {
      const at = loop.indexOf(segmentIndex)
      if (at < 0) return loop
      const next = network.segments[loop[(at + 1) % loop.length]!]
      const forwards = !!next && (segment.end === next.start || segment.end === next.end)
      return [...loop.slice(0, at), ...(forwards ? [segmentIndex, appended] : [appended, segmentIndex]), ...loop.slice(at + 1)]
    }),
  }))
  return { network: result, vertexIndex }
}

/** The tangents of one segment from s to e that passes through v, as the two segments it replaces did. */
function joinedTangents(s: Point, v: Point, e: Point, ts: Point, te: Point): { tangentStart: Point; tangentEnd: Point } {
  const d1 = Math.hypot(v.x - s.x, v.y - s.y)
  const total = d1 + Math.hypot(e.x - v.x, e.y - v.y)
  const u = total > 1e-6 ? d1 / total : 0.5
  const divisor = (d: number) => (d <= 1e-6 ? 1 : d)
  const guessStart = { x: ts.x / divisor(1 - u), y: ts.y / divisor(1 - u) }
  const guessEnd = { x: te.x / divisor(u), y: te.y / divisor(u) }
  const guess = cubicPoint({ p0: s, cp1: { x: s.x + guessStart.x, y: s.y + guessStart.y }, cp2: { x: e.x + guessEnd.x, y: e.y + guessEnd.y }, p3: e }, u)
  if (Math.hypot(guess.x - v.x, guess.y - v.y) <= 0.05 * total) return { tangentStart: guessStart, tangentEnd: guessEnd }
  const s3 = 3 * (1 - u) ** 2 * u
  const c3 = 3 * (1 - u) * u * u
  const r = {
    x: v.x - ((1 - u) ** 3 + s3) * s.x - (u ** 3 + c3) * e.x,
    y: v.y - ((1 - u) ** 3 + s3) * s.y - (u ** 3 + c3) * e.y,
  }
  const det = s3 * ts.x * c3 * te.y - s3 * ts.y * c3 * te.x
  if (Math.abs(det) > 1e-9) {
    const alpha = (r.x * c3 * te.y - r.y * c3 * te.x) / det
    const beta = (s3 * ts.x * r.y - s3 * ts.y * r.x) / det
    return { tangentStart: { x: alpha * ts.x, y: alpha * ts.y }, tangentEnd: { x: beta * te.x, y: beta * te.y } }
  }
  const a1 = minus(v, s)
  const a2 = minus(v, e)
  const q = { x: s3 * a1.x + c3 * a2.x, y: s3 * a1.y + c3 * a2.y }
  const m = Math.abs(q.x) > Math.abs(q.y) && q.x !== 0 ? r.x / q.x : q.y !== 0 ? r.y / q.y : 1
  return { tangentStart: { x: m * a1.x, y: m * a1.y }, tangentEnd: { x: m * a2.x, y: m * a2.y } }
}

/** The far end of a segment from the vertex and the tangent stored at that far end. */
function farEnd(segment: VectorSegment, vertexIndex: number): { index: number; tangent: Point } {
  return segment.start === vertexIndex ? { index: segment.end, tangent: segment.tangentEnd } : { index: segment.start, tangent: segment.tangentStart }
}

/** The vertex goes; two segments through it become one curve close to the old shape, other counts are dropped. */
export function removeVertexJoining(network: VectorNetwork, vertexIndex: number): VectorNetwork | null {
  const vertex = network.vertices[vertexIndex]
  if (network.vertices.length <= 1 || !vertex) return null
  const renumber = (index: number) => (index > vertexIndex ? index - 1 : index)
  const touching = network.segments.flatMap((s, k) => (s.start === vertexIndex || s.end === vertexIndex ? [k] : []))
  let joined: VectorSegment | null = null
  if (touching.length === 2) {
    const a = farEnd(network.segments[touching[0]!]!, vertexIndex)
    const b = farEnd(network.segments[touching[1]!]!, vertexIndex)
    const s = network.vertices[a.index]!
    const e = network.vertices[b.index]!
    joined = { start: renumber(a.index), end: renumber(b.index), ...joinedTangents(s, vertex, e, a.tangent, b.tangent) }
  }
  const segments: VectorSegment[] = []
  const map = new Map<number, number | null>()
  network.segments.forEach((segment, k) => {
    if (!touching.includes(k)) {
      map.set(k, segments.length)
      segments.push({ ...copySegment(segment), start: renumber(segment.start), end: renumber(segment.end) })
    } else if (k === touching[0] && joined) {
      segments.push(joined)
    }
  })
  const joinedIndex = joined ? segments.indexOf(joined) : -1
  for (const k of touching) map.set(k, joinedIndex >= 0 ? joinedIndex : null)
  return {
    vertices: network.vertices.filter((_, k) => k !== vertexIndex).map((v) => ({ ...v })),
    segments,
    regions: remapRegions(network.regions ?? [], map),
  }
}

/** The vertex and every segment touching it go; the result is an open path without regions. */
export function deleteVertex(network: VectorNetwork, vertexIndex: number): VectorNetwork | null {
  if (network.vertices.length <= 1 || !network.vertices[vertexIndex]) return null
  const renumber = (index: number) => (index > vertexIndex ? index - 1 : index)
  return {
    vertices: network.vertices.filter((_, k) => k !== vertexIndex).map((v) => ({ ...v })),
    segments: network.segments
      .filter((s) => s.start !== vertexIndex && s.end !== vertexIndex)
      .map((s) => ({ ...copySegment(s), start: renumber(s.start), end: renumber(s.end) })),
    regions: [],
  }
}

/** Segments leaving the vertex start at a copy of it instead; unchanged when nothing both enters and leaves. */
export function breakAtVertex(network: VectorNetwork, vertexIndex: number): VectorNetwork {
  const incoming = network.segments.some((s) => s.end === vertexIndex)
  const outgoing = network.segments.some((s) => s.start === vertexIndex)
  const vertex = network.vertices[vertexIndex]
  if (!incoming || !outgoing || !vertex) return network
  const copy = network.vertices.length
  return {
    vertices: [...network.vertices.map((v) => ({ ...v })), { ...vertex }],
    segments: network.segments.map((s) => {
      const next = copySegment(s)
      if (s.start === vertexIndex) {
        next.start = copy
        next.tangentStart = ZERO()
      }
      if (s.end === vertexIndex) next.tangentEnd = ZERO()
      return next
    }),
    regions: [],
  }
}
