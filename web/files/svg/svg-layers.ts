// Imported vector paths as layers under a frame: runs of plain filled paths merged into one VECTOR with a
// paint per region, other paths one VECTOR each, and clip chains as nested frames whose first child is a
// vector mask.
import type { Rect } from '../../model/graph/nodes/basic-types'
import type { Fill, Stroke } from '../../model/graph/nodes/paint-types'
import type { GeometryPath, VectorNetwork } from '../../model/graph/nodes/vector-types'
import { vectorNetworkBounds } from '../../model/graph/geometry/network-bounds'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'

export interface ImportedPath {
  vectorNetwork: VectorNetwork
  fills: Fill[]
  strokes: Stroke[]
  /** One network per clip, outermost first; paths with the same chain share this very list. */
  clipNetworks?: VectorNetwork[]
}

export interface VectorImportResult {
  paths: ImportedPath[]
  contentBounds: Rect
  width: number
  height: number
}

export interface VectorPlacement {
  x: number
  y: number
  width: number
  height: number
  offsetX: number
  offsetY: number
}

const WHITE_FILL: Fill = { type: 'SOLID', color: { r: 1, g: 1, b: 1, a: 1 }, opacity: 1, visible: true }

const isPlain = (path: ImportedPath) => path.fills.length > 0 && path.strokes.length === 0 && path.vectorNetwork.regions.length > 0

function translated(network: VectorNetwork, dx: number, dy: number): VectorNetwork {
  return { ...network, vertices: network.vertices.map((vertex) => ({ ...vertex, x: vertex.x + dx, y: vertex.y + dy })) }
}

/** The network moved to its own origin, with the box it came from; null without vertices. */
function normalised(network: VectorNetwork, placement: VectorPlacement): { network: VectorNetwork; box: Rect } | null {
  if (network.vertices.length === 0) return null
  const moved = translated(network, -placement.offsetX, -placement.offsetY)
  const box = vectorNetworkBounds(moved)
  return { network: translated(moved, -box.x, -box.y), box }
}

function concatenated(networks: readonly VectorNetwork[]): VectorNetwork {
  const out: VectorNetwork = { vertices: [], segments: [], regions: [] }
  for (const network of networks) {
    const vertexBase = out.vertices.length
    const segmentBase = out.segments.length
    out.vertices.push(...network.vertices)
    out.segments.push(...network.segments.map((segment) => ({ ...segment, start: segment.start + vertexBase, end: segment.end + vertexBase })))
    out.regions.push(...network.regions.map((region) => ({ ...region, loops: region.loops.map((loop) => loop.map((index) => index + segmentBase)) })))
  }
  return out
}

/** A fill's gradient re-expressed from the path's box to the merged box. */
function rebased(fill: Fill, own: Rect, merged: Rect): Fill {
  const m = fill.gradientTransform
  if (!m || !(own.width > 0 && own.height > 0 && merged.width > 0 && merged.height > 0)) return fill
  const sx = own.width / merged.width
  const sy = own.height / merged.height
  return {
    ...fill,
    gradientTransform: {
      m00: m.m00 * sx, m01: m.m01 * sx, m02: (own.x - merged.x) / merged.width + m.m02 * sx,
      m10: m.m10 * sy, m11: m.m11 * sy, m12: (own.y - merged.y) / merged.height + m.m12 * sy,
    },
  }
}

function createVector(graph: SceneGraph, parentId: string, index: number, shape: { network: VectorNetwork; box: Rect }, fields: { fills: Fill[]; strokes: Stroke[]; fillGeometry?: GeometryPath[] }): void {
  graph.createNode('VECTOR', parentId, {
    name: `path ${index + 1}`,
    x: shape.box.x,
    y: shape.box.y,
    width: shape.box.width,
    height: shape.box.height,
    vectorNetwork: shape.network,
    fills: fields.fills,
    strokes: fields.strokes,
    fillGeometry: fields.fillGeometry ?? [],
  })
}

/** Nested clip frames for the chain, each holding its white vector mask; answers the innermost one. */
function clipFrames(graph: SceneGraph, parentId: string, index: number, chain: readonly VectorNetwork[], placement: VectorPlacement): string {
  let parent = parentId
  for (const network of chain) {
    const frame = graph.createNode('FRAME', parent, { name: `clip ${index + 1}`, x: 0, y: 0, width: placement.width, height: placement.height, fills: [] })
    const mask = normalised(network, placement)
    if (mask) {
      graph.createNode('VECTOR', frame.id, {
        name: `path ${index + 1}`, x: mask.box.x, y: mask.box.y, width: mask.box.width, height: mask.box.height,
        vectorNetwork: mask.network, fills: [{ ...WHITE_FILL }], strokes: [], fillGeometry: [], isMask: true, maskType: 'VECTOR',
      })
    }
    parent = frame.id
  }
  return parent
}

function buildMerged(graph: SceneGraph, parentId: string, first: number, run: readonly ImportedPath[], placement: VectorPlacement): void {
  const moved = run.map((path) => translated(path.vectorNetwork, -placement.offsetX, -placement.offsetY))
  const shape = normalised(concatenated(moved), { ...placement, offsetX: 0, offsetY: 0 })
  if (!shape) return
  const fillsOf = run.map((path, k) => path.fills.map((fill) => rebased(fill, vectorNetworkBounds(moved[k]!), shape.box)))
  const fillGeometry = run.flatMap((path, k) => path.vectorNetwork.regions.map((region) => ({ windingRule: region.windingRule, commandsBlob: new Uint8Array(0), fills: fillsOf[k]!.map((fill) => ({ ...fill })) })))
  createVector(graph, parentId, first, shape, { fills: fillsOf[0] ?? [], strokes: [], fillGeometry })
}

/** Creates the layers of the import under the parent (the frame of an SVG import). */
export function buildSvgLayers(graph: SceneGraph, parentId: string, result: VectorImportResult, placement: VectorPlacement): void {
  let run: ImportedPath[] = []
  let runFirst = 0
  let runChain: VectorNetwork[] | undefined
  const flush = () => {
    if (run.length === 0) return
    const parent = runChain ? clipFrames(graph, parentId, runFirst, runChain, placement) : parentId
    if (run.length === 1) {
      const shape = normalised(run[0]!.vectorNetwork, placement)
      if (shape) createVector(graph, parent, runFirst, shape, { fills: run[0]!.fills, strokes: [] })
    } else {
      buildMerged(graph, parent, runFirst, run, placement)
    }
    run = []
  }
  result.paths.forEach((path, index) => {
    if (isPlain(path)) {
      if (run.length > 0 && path.clipNetworks !== runChain) flush()
      if (run.length === 0) {
        runFirst = index
        runChain = path.clipNetworks
      }
      run.push(path)
      return
    }
    flush()
    const shape = normalised(path.vectorNetwork, placement)
    if (!shape) return
    const parent = path.clipNetworks ? clipFrames(graph, parentId, index, path.clipNetworks, placement) : parentId
    createVector(graph, parent, index, shape, { fills: path.fills, strokes: path.strokes })
  })
  flush()
}
