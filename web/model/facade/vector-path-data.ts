// SVG path text of a vector for scripts: from its network when it has segments, else from its fill geometry.
import { commandsBlobToPathText } from '../graph/geometry/commands-blob'
import type { SceneNode } from '../graph/nodes/node-types'
import type { VectorNetwork, VectorSegment } from '../graph/nodes/vector-types'

export interface ScriptVectorPath {
  windingRule: 'NONZERO' | 'EVENODD' | 'NONE'
  data: string
}

const nearlyZero = (s: VectorSegment) =>
  [s.tangentStart.x, s.tangentStart.y, s.tangentEnd.x, s.tangentEnd.y].every((value) => Math.abs(value) < 0.001)

/** Walks a segment from `from` to its other end as "L" or "C". */
function segmentData(network: VectorNetwork, segment: VectorSegment, from: number): string {
  const reversed = segment.start !== from
  const a = network.vertices[segment.start]!
  const b = network.vertices[segment.end]!
  const to = reversed ? a : b
  if (nearlyZero(segment)) return `L${to.x} ${to.y}`
  const c1 = { x: a.x + segment.tangentStart.x, y: a.y + segment.tangentStart.y }
  const c2 = { x: b.x + segment.tangentEnd.x, y: b.y + segment.tangentEnd.y }
  const [first, second] = reversed ? [c2, c1] : [c1, c2]
  return `C${first.x} ${first.y} ${second.x} ${second.y} ${to.x} ${to.y}`
}

const valid = (network: VectorNetwork, s: VectorSegment | undefined): s is VectorSegment =>
  !!s && !!network.vertices[s.start] && !!network.vertices[s.end]

/** Segments in order, a new subpath wherever one does not start at the current point. */
function chainData(network: VectorNetwork, indices: readonly number[]): string {
  let out = ''
  let at = -1
  for (const index of indices) {
    const segment = network.segments[index]
    if (!valid(network, segment)) continue
    if (segment.start !== at) out += `M${network.vertices[segment.start]!.x} ${network.vertices[segment.start]!.y}`
    out += segmentData(network, segment, segment.start)
    at = segment.end
  }
  return out
}

/** One loop from the vertex its first segment does not share with the second; "Z" when it comes back. */
function loopData(network: VectorNetwork, loop: readonly number[]): string {
  const segments = loop.map((k) => network.segments[k]).filter((s) => valid(network, s))
  const [first, second] = segments
  if (!first) return ''
  let at = first.start
  if (second && (first.start === second.start || first.start === second.end) && first.end !== second.start && first.end !== second.end) at = first.end
  const origin = at
  let out = `M${network.vertices[at]!.x} ${network.vertices[at]!.y}`
  for (const segment of segments) {
    const from = segment.start === at ? segment.start : segment.end
    out += segmentData(network, segment, from)
    at = from === segment.start ? segment.end : segment.start
  }
  return at === origin ? `${out}Z` : out
}

export function networkPaths(network: VectorNetwork): ScriptVectorPath[] {
  const regions = network.regions ?? []
  if (regions.length === 0) return [{ windingRule: 'NONE', data: chainData(network, network.segments.map((_, k) => k)) }]
  const paths: ScriptVectorPath[] = []
  const inLoops = new Set<number>()
  for (const region of regions) {
    for (const loop of region.loops) for (const k of loop) inLoops.add(k)
    const data = region.loops.map((loop) => loopData(network, loop)).join('')
    if (data) paths.push({ windingRule: region.windingRule, data })
  }
  const stray = network.segments.flatMap((_, k) => (inLoops.has(k) ? [] : [k]))
  if (stray.length > 0) paths.push({ windingRule: 'NONE', data: chainData(network, stray) })
  return paths
}

export function nodeVectorPaths(node: SceneNode): ScriptVectorPath[] {
  const network = node.vectorNetwork
  if (network && network.segments.length > 0) return networkPaths(network)
  return node.fillGeometry.map((entry) => ({ windingRule: entry.windingRule, data: commandsBlobToPathText(entry.commandsBlob) }))
}
