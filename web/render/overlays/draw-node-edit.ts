// Point editing of a vector: the node drawn from the network being edited (the scene leaves it out), the
// network outlined, the tangent handles near the selection, and every vertex.
import type { Canvas } from 'canvaskit-wasm'
import type { Point } from '../../model/graph/nodes/basic-types'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { VectorNetwork, VectorSegment } from '../../model/graph/nodes/vector-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { invert, mapPoints, type Matrix3x3 } from '../../model/graph/geometry/matrix'
import { transformVectorNetwork } from '../../model/graph/geometry/vector-network'
import { absoluteTransform } from '../../model/graph/tree/transform'
import { chainCommands } from '../geometry/network-commands'
import { vectorNetworkToFillGeometry } from '../geometry/network-fill-geometry'
import { pathFromCommands } from '../geometry/path-commands'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { drawNodeItself } from '../renderer/render-node'
import { SELECTION_COLOR } from '../renderer/overlay-style'
import { screenMatrix, type ScreenView } from './overlay-geometry'
import { strokeWith, WHITE } from './overlay-paint'
import { drawDiamond, drawVertex, isZero, pointOf, strokeSegment } from './vector-marks'

const HANDLE_LINE = { r: 0.6, g: 0.6, b: 0.6 }
const HOVERED = { r: 0.376, g: 0.647, b: 0.98 }
const TECH_OUTLINE = { r: 0.698, g: 0.698, b: 0.698 }

/** Handle keys: 2 × segment index, plus 1 for the end tangent; anything else names no handle. */
export function handleKeys(value: unknown): Set<number> {
  const keys = value instanceof Set || Array.isArray(value) ? [...value] : []
  return new Set(keys.filter((key): key is number => Number.isSafeInteger(key) && key >= 0))
}

function editedNetwork(state: Record<string, unknown>): VectorNetwork | null {
  const { vertices, segments, regions } = state
  if (!Array.isArray(vertices) || !Array.isArray(segments)) return null
  return { vertices, segments, regions: Array.isArray(regions) ? regions : [] } as VectorNetwork
}

/** Vertices whose handles show: selected ones, owners of selected handles, and their neighbours by a segment. */
export function handleVertices(segments: readonly VectorSegment[], selectedVertices: ReadonlySet<number>, selectedHandles: ReadonlySet<number>): Set<number> {
  const core = new Set(selectedVertices)
  segments.forEach((s, k) => {
    if (selectedHandles.has(2 * k)) core.add(s.start)
    if (selectedHandles.has(2 * k + 1)) core.add(s.end)
  })
  const shown = new Set(core)
  for (const s of segments) {
    if (core.has(s.start)) shown.add(s.end)
    if (core.has(s.end)) shown.add(s.start)
  }
  return shown
}

/** The live network is kept in page coordinates: the node is drawn from it mapped back into its own. */
export function drawNodeEditOverlay(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, view: ScreenView, node: SceneNode, state: Record<string, unknown>): void {
  const network = editedNetwork(state)
  const nodeMatrix = screenMatrix(view, graph, node)
  const toNode = invert(absoluteTransform(node, graph))
  if (!network || !toNode) return
  const local = transformVectorNetwork(toNode, network)
  const edited: SceneNode = { ...node, vectorNetwork: local, fillGeometry: vectorNetworkToFillGeometry(local, node.fillGeometry), strokeGeometry: [] }
  r.invalidateVectorPath(node.id)
  canvas.save()
  canvas.concat(nodeMatrix)
  drawNodeItself(r, canvas, graph, edited)
  canvas.restore()
  r.invalidateVectorPath(node.id)
  const m: Matrix3x3 = [view.zoom, 0, view.panX, 0, view.zoom, view.panY, 0, 0, 1]
  canvas.save()
  canvas.concat(m)
  const outline = pathFromCommands(r.ck, chainCommands(network, network.segments.map((_, k) => k)))
  canvas.drawPath(outline, strokeWith(r, TECH_OUTLINE, 1, 1 / view.zoom))
  outline.delete()
  canvas.restore()

  const screen = network.vertices.map((v) => {
    const [x = 0, y = 0] = mapPoints(m, [v.x, v.y])
    return { x, y }
  })
  const toScreen = (vertex: number, tangent: Point) => {
    const v = network.vertices[vertex]!
    const [x = 0, y = 0] = mapPoints(m, [v.x + tangent.x, v.y + tangent.y])
    return { x, y }
  }
  const selectedVertices = handleKeys(state.selectedVertexIndices)
  const selectedHandles = handleKeys(state.selectedHandles)
  const hovered = state.hoveredHandleInfo as { segmentIndex?: unknown; tangentField?: unknown } | null | undefined
  const shown = handleVertices(network.segments, selectedVertices, selectedHandles)
  network.segments.forEach((segment, k) => {
    for (const [field, vertex, key] of [['tangentStart', segment.start, 2 * k], ['tangentEnd', segment.end, 2 * k + 1]] as const) {
      const tangent = pointOf(segment[field])
      if (!shown.has(vertex) || !screen[vertex] || !tangent || isZero(tangent)) continue
      const end = toScreen(vertex, tangent)
      const isSelected = selectedHandles.has(key)
      const isHovered = hovered?.segmentIndex === k && hovered.tangentField === field
      strokeSegment(r, canvas, screen[vertex], end, strokeWith(r, isSelected ? SELECTION_COLOR : isHovered ? HOVERED : HANDLE_LINE))
      if (isSelected) drawDiamond(r, canvas, end, 2.5, SELECTION_COLOR, WHITE, 3)
      else if (isHovered) drawDiamond(r, canvas, end, 2.5, HOVERED, WHITE, 3)
      else drawDiamond(r, canvas, end, 2.5, WHITE, SELECTION_COLOR, 1)
    }
  })
  screen.forEach((p, k) => drawVertex(r, canvas, p, selectedVertices.has(k)))
}
