// The outlines of a vector network: each region as closed loops, segments outside every region as open chains.
import type { VectorNetwork, VectorSegment, WindingRule } from '../../model/graph/nodes/vector-types'
import type { PathCommand } from './path-commands'

export interface RegionCommands {
  windingRule: WindingRule
  commands: PathCommand[]
}

const isStraight = (segment: VectorSegment, tolerance: number) =>
  Math.abs(segment.tangentStart?.x ?? 0) <= tolerance &&
  Math.abs(segment.tangentStart?.y ?? 0) <= tolerance &&
  Math.abs(segment.tangentEnd?.x ?? 0) <= tolerance &&
  Math.abs(segment.tangentEnd?.y ?? 0) <= tolerance

/** The command that walks `segment`, forwards or backwards; nothing when a vertex is missing. */
function segmentCommand(network: VectorNetwork, segment: VectorSegment, reversed: boolean, tolerance: number): PathCommand | undefined {
  const start = network.vertices[segment.start]
  const end = network.vertices[segment.end]
  if (!start || !end) return undefined
  const to = reversed ? start : end
  if (isStraight(segment, tolerance)) return { op: 'line', x: to.x, y: to.y }
  const c1 = { x: start.x + (segment.tangentStart?.x ?? 0), y: start.y + (segment.tangentStart?.y ?? 0) }
  const c2 = { x: end.x + (segment.tangentEnd?.x ?? 0), y: end.y + (segment.tangentEnd?.y ?? 0) }
  const [first, second] = reversed ? [c2, c1] : [c1, c2]
  return { op: 'cubic', x1: first.x, y1: first.y, x2: second.x, y2: second.y, x: to.x, y: to.y }
}

/** One closed subpath per loop; a loop starts at its first segment's vertex that the second segment does not share. */
function loopCommands(network: VectorNetwork, loop: readonly number[], out: PathCommand[]): void {
  const segments = loop.map((index) => network.segments[index]).filter((segment): segment is VectorSegment => !!segment)
  const [first, second] = segments
  if (!first) return
  let at = first.start
  if (second && (first.start === second.start || first.start === second.end) && first.end !== second.start && first.end !== second.end) at = first.end
  const origin = network.vertices[at]
  if (!origin) return
  out.push({ op: 'move', x: origin.x, y: origin.y })
  for (const segment of segments) {
    const reversed = segment.end === at && segment.start !== at
    const command = segmentCommand(network, segment, reversed, 0)
    if (command) out.push(command)
    at = reversed ? segment.start : segment.end
  }
  out.push({ op: 'close' })
}

export function regionCommands(network: VectorNetwork): RegionCommands[] {
  return (network.regions ?? []).map((region) => {
    const commands: PathCommand[] = []
    for (const loop of region.loops ?? []) loopCommands(network, loop, commands)
    return { windingRule: region.windingRule === 'EVENODD' ? 'EVENODD' : 'NONZERO', commands }
  })
}

/** Chains of the given segments: from vertices used once (else the first segment's start), following untaken segments. */
export function chainCommands(network: VectorNetwork, indices: readonly number[], tolerance = 0): PathCommand[] {
  const taken = new Set<number>()
  const uses = new Map<number, number[]>()
  for (const index of indices) {
    const segment = network.segments[index]
    if (!segment) continue
    for (const vertex of [segment.start, segment.end]) uses.set(vertex, [...(uses.get(vertex) ?? []), index])
  }
  const out: PathCommand[] = []
  const walkFrom = (vertex: number) => {
    let at = vertex
    let started = false
    for (;;) {
      const next = (uses.get(at) ?? []).find((index) => !taken.has(index))
      if (next === undefined) return
      const segment = network.segments[next]!
      taken.add(next)
      const reversed = segment.end === at && segment.start !== at
      const origin = network.vertices[at]
      const command = segmentCommand(network, segment, reversed, tolerance)
      if (!origin || !command) return
      if (!started) out.push({ op: 'move', x: origin.x, y: origin.y })
      started = true
      out.push(command)
      at = reversed ? segment.start : segment.end
    }
  }
  for (const [vertex, list] of uses) if (list.length === 1) walkFrom(vertex)
  const first = network.segments[indices[0] ?? -1]
  if (first) walkFrom(first.start)
  for (const index of indices) {
    const segment = network.segments[index]
    if (segment && !taken.has(index)) walkFrom(segment.start)
  }
  return out
}

/** Segment indices that no region's loop uses. */
export function strayIndices(network: VectorNetwork): number[] {
  const used = new Set<number>()
  for (const region of network.regions ?? []) for (const loop of region.loops ?? []) for (const index of loop) used.add(index)
  return network.segments.map((_, index) => index).filter((index) => !used.has(index))
}
