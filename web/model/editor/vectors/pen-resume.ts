// Continuing an existing vector with the pen. The vector stays in the document, undrawn, until the pen
// commits into it or cancels, so nothing is lost on the way.
import { cloneFills, cloneStrokes } from '../../graph/copying/clone-values'
import { transformVectorNetwork } from '../../graph/geometry/vector-network'
import type { VectorNetwork, VectorSegment } from '../../graph/nodes/vector-types'
import { checkLibraryEditability } from '../../graph/components/library-guard'
import { absoluteTransform } from '../../graph/tree/transform'
import { remapRegions } from '../../graph/vector/network-edits'
import type { PenContext } from './pen-path'
import { setPenState, type PenState } from './pen-state'

/** The first segment (index order) joining the vertex to one not yet visited. */
function nextStep(network: VectorNetwork, at: number, visited: ReadonlySet<number>): { segmentIndex: number; to: number } | null {
  for (let k = 0; k < network.segments.length; k++) {
    const s = network.segments[k]!
    if (s.start === at && !visited.has(s.end)) return { segmentIndex: k, to: s.end }
    if (s.end === at && !visited.has(s.start)) return { segmentIndex: k, to: s.start }
  }
  return null
}

/**
 * The chain that ends at the vertex, rebuilt from its far end, and the rest of the network: the segments
 * off the chain with their vertices and the regions that still close.
 */
export function chainToEndpoint(network: VectorNetwork, vertexIndex: number): { chain: VectorNetwork; rest: VectorNetwork } {
  let far = vertexIndex
  const seen = new Set([vertexIndex])
  for (let step = nextStep(network, far, seen); step; step = nextStep(network, far, seen)) {
    far = step.to
    seen.add(far)
  }
  const order = [far]
  const visited = new Set([far])
  const used = new Set<number>()
  const segments: VectorSegment[] = []
  for (let step = nextStep(network, far, visited); step; step = nextStep(network, order[order.length - 1]!, visited)) {
    const s = network.segments[step.segmentIndex]!
    const forwards = s.start === order[order.length - 1]
    segments.push({
      start: order.length - 1,
      end: order.length,
      tangentStart: { ...(forwards ? s.tangentStart : s.tangentEnd) },
      tangentEnd: { ...(forwards ? s.tangentEnd : s.tangentStart) },
    })
    order.push(step.to)
    visited.add(step.to)
    used.add(step.segmentIndex)
  }
  const chain: VectorNetwork = { vertices: order.map((k) => ({ ...network.vertices[k]! })), segments, regions: [] }

  const restSegments = network.segments.flatMap((s, k) => (used.has(k) ? [] : [{ segment: s, index: k }]))
  const restVertices = [...new Set(restSegments.flatMap(({ segment }) => [segment.start, segment.end]))].sort((a, b) => a - b)
  const vertexMap = new Map(restVertices.map((v, k) => [v, k]))
  const segmentMap = new Map<number, number | null>(network.segments.map((_, k) => [k, null]))
  restSegments.forEach(({ index }, k) => segmentMap.set(index, k))
  const rest: VectorNetwork = {
    vertices: restVertices.map((k) => ({ ...network.vertices[k]! })),
    segments: restSegments.map(({ segment }) => ({
      start: vertexMap.get(segment.start)!,
      end: vertexMap.get(segment.end)!,
      tangentStart: { ...segment.tangentStart },
      tangentEnd: { ...segment.tangentEnd },
    })),
    regions: remapRegions(network.regions ?? [], segmentMap),
  }
  return { chain, rest }
}

export function createPenResume(ctx: PenContext) {
  function startFrom(nodeId: string, pick: (page: VectorNetwork) => { chain: VectorNetwork; rest: VectorNetwork | null }): void {
    const node = ctx.graph.getNode(nodeId)
    if (node?.type !== 'VECTOR' || !node.vectorNetwork || !checkLibraryEditability(ctx.graph, nodeId).editable) return
    const { chain, rest } = pick(transformVectorNetwork(absoluteTransform(node, ctx.graph), node.vectorNetwork))
    const pen: PenState = {
      vertices: chain.vertices,
      segments: chain.segments,
      dragTangent: null,
      oppositeDragTangent: null,
      pendingClose: false,
      closingToFirst: false,
      resumingNodeId: node.id,
      resumedFills: cloneFills(node.fills),
      resumedStrokes: cloneStrokes(node.strokes),
    }
    if (rest && rest.vertices.length > 0) pen.keptNetwork = rest
    setPenState(ctx.state, pen)
    ctx.setSelectedIds(new Set())
    ctx.setActiveTool('PEN')
    ctx.requestRender()
  }

  /** The whole network becomes the pen path (its regions are not carried over). */
  function penResumeOnPath(nodeId: string): void {
    startFrom(nodeId, (page) => ({ chain: { vertices: page.vertices, segments: page.segments, regions: [] }, rest: null }))
  }

  /** The chain ending at the endpoint becomes the pen path, continuing from it; the rest of the network is kept. */
  function penResumeFromEndpoint(nodeId: string, vertexIndex: number): void {
    const node = ctx.graph.getNode(nodeId)
    if (!node?.vectorNetwork?.vertices[vertexIndex]) return
    startFrom(nodeId, (page) => chainToEndpoint(page, vertexIndex))
  }

  return { penResumeOnPath, penResumeFromEndpoint }
}

export type PenResume = ReturnType<typeof createPenResume>
