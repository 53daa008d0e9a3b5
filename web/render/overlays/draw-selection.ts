// Selection marks: the outline under the node's transform, eight handles, the rotation handle and a size pill;
// for several nodes each outline and one box around all of them.
import type { Canvas } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { COMPONENT_COLOR, OUTLINE_ALPHA, SECONDARY_OVERLAY_ALPHA, SELECTION_COLOR } from '../renderer/overlay-style'
import { COMPONENT_TYPES } from './draw-hover'
import { drawFrameTitle } from './draw-labels'
import { hasFrameTitle } from './label-geometry'
import { boxOfPoints, screenCorners, strokePolygon, type ScreenView } from './overlay-geometry'
import { strokeWith } from './overlay-paint'
import { drawHandles, mid } from './selection-handles'
import { drawCentredPill } from './text-pill'
import { drawTextPathSelection, textPathSelection } from './draw-text-path-selection'

const PILL_HEIGHT = 18
const PILL_RADIUS = 4
const PILL_GAP = 6
const PILL_PADDING = 12
const SIZE_FONT = 11

const colorOf = (nodes: readonly SceneNode[]) => (nodes.length > 0 && nodes.every((n) => COMPONENT_TYPES.has(n.type)) ? COMPONENT_COLOR : SELECTION_COLOR)

/** The rounded size below a point, as "W × H" in a pill. */
function drawSizePill(r: CanvasRenderer, canvas: Canvas, x: number, y: number, width: number, height: number, color: typeof SELECTION_COLOR): void {
  const style = { color, padding: PILL_PADDING, height: PILL_HEIGHT, radius: PILL_RADIUS, fontSize: SIZE_FONT }
  drawCentredPill(r, canvas, `${Math.round(width)} × ${Math.round(height)}`, x, y + PILL_GAP + PILL_HEIGHT / 2, style)
}

/** The parents of selected nodes, dashed, where they are nested below a top-level container and not selected. */
function drawParentOutlines(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, view: ScreenView, nodes: readonly SceneNode[], selectedIds: ReadonlySet<string>): void {
  const drawn = new Set<string>()
  for (const node of nodes) {
    const parent = node.parentId ? graph.getNode(node.parentId) : undefined
    const grandparent = parent?.parentId ? graph.getNode(parent.parentId) : undefined
    if (!parent || !grandparent || parent.type === 'CANVAS' || grandparent.type === 'CANVAS' || selectedIds.has(parent.id) || drawn.has(parent.id)) continue
    drawn.add(parent.id)
    strokePolygon(r.ck, canvas, screenCorners(view, graph, parent), strokeWith(r, SELECTION_COLOR, SECONDARY_OVERLAY_ALPHA, 1, [4, 4]))
  }
}

export interface SelectionDrawing {
  /** A node whose editing overlay stands in for its box and handles. */
  editedId: string | null
  /** A node shown at another angle while it is being turned. */
  rotationPreview: { nodeId: string; angle: number } | null
}

export function drawSelection(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, view: ScreenView, selectedIds: ReadonlySet<string>, { editedId, rotationPreview }: SelectionDrawing): void {
  const turned = (node: SceneNode) => (rotationPreview?.nodeId === node.id && Number.isFinite(rotationPreview.angle) ? { ...node, rotation: rotationPreview.angle } : node)
  const nodes = [...selectedIds].flatMap((id) => graph.getNode(id) ?? []).map(turned)
  if (nodes.length === 0) return
  drawParentOutlines(r, canvas, graph, view, nodes, selectedIds)
  const color = colorOf(nodes)
  const outlines = nodes.map((node) => screenCorners(view, graph, node))
  if (nodes.length === 1) {
    const [node] = nodes as [SceneNode]
    const [corners] = outlines as [number[]]
    const onPath = textPathSelection(node)
    if (onPath) drawTextPathSelection(r, canvas, graph, view, node, onPath)
    else if (node.id !== editedId) {
      strokePolygon(r.ck, canvas, corners, strokeWith(r, color))
      drawHandles(r, canvas, corners, color)
    }
    if (hasFrameTitle(graph, node)) drawFrameTitle(r, canvas, graph, view, node)
    // Below the middle of the node's own bottom edge, whichever way the node is turned.
    const [, , , , x2 = 0, y2 = 0, x3 = 0, y3 = 0] = corners
    drawSizePill(r, canvas, mid(x2, x3), mid(y2, y3), node.width, node.height, color)
    return
  }
  outlines.forEach((corners, k) => strokePolygon(r.ck, canvas, corners, strokeWith(r, colorOf(nodes.slice(k, k + 1)))))
  const box = boxOfPoints(outlines.flat())
  const corners = [box.x, box.y, box.x + box.width, box.y, box.x + box.width, box.y + box.height, box.x, box.y + box.height]
  strokePolygon(r.ck, canvas, corners, strokeWith(r, SELECTION_COLOR, OUTLINE_ALPHA))
  drawHandles(r, canvas, corners, SELECTION_COLOR)
  drawSizePill(r, canvas, box.x + box.width / 2, box.y + box.height, box.width / view.zoom, box.height / view.zoom, color)
}
