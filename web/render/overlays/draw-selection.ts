// Selection marks: the outline under the node's transform, eight handles, the rotation handle and a size pill;
// for several nodes each outline and one box around all of them.
import type { Canvas } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { COMPONENT_COLOR, OUTLINE_ALPHA, SELECTION_COLOR } from '../renderer/overlay-style'
import { boxOfPoints, screenCorners, strokePolygon, type ScreenView } from './overlay-geometry'
import { fillWith, strokeWith, textWidth } from './overlay-paint'

const HANDLE_HALF = 3
const ROTATION_HANDLE_OFFSET = 24
const PILL_HEIGHT = 18
const PILL_RADIUS = 4
const PILL_GAP = 6
const PILL_PADDING = 12
const SIZE_FONT = 11
const COMPONENT_TYPES = new Set(['COMPONENT', 'COMPONENT_SET', 'INSTANCE'])

const colorOf = (nodes: readonly SceneNode[]) => (nodes.length > 0 && nodes.every((n) => COMPONENT_TYPES.has(n.type)) ? COMPONENT_COLOR : SELECTION_COLOR)
const mid = (a: number, b: number) => (a + b) / 2

function drawHandle(r: CanvasRenderer, canvas: Canvas, x: number, y: number, color: typeof SELECTION_COLOR): void {
  const rect = r.ck.XYWHRect(x - HANDLE_HALF, y - HANDLE_HALF, 2 * HANDLE_HALF, 2 * HANDLE_HALF)
  canvas.drawRect(rect, fillWith(r, { r: 1, g: 1, b: 1 }))
  canvas.drawRect(rect, strokeWith(r, color))
}

/** Handles at the corners and edge midpoints of a quadrilateral, and the rotation handle above its top edge. */
function drawHandles(r: CanvasRenderer, canvas: Canvas, c: readonly number[], color: typeof SELECTION_COLOR): void {
  const [x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0] = c
  const topX = mid(x0, x1)
  const topY = mid(y0, y1)
  // Up is away from the bottom edge, so the handle turns with the node.
  const dx = topX - mid(x3, x2)
  const dy = topY - mid(y3, y2)
  const length = Math.hypot(dx, dy) || 1
  const rotX = topX + (dx / length) * ROTATION_HANDLE_OFFSET
  const rotY = topY + (dy / length) * ROTATION_HANDLE_OFFSET
  canvas.drawLine(topX, topY, rotX, rotY, strokeWith(r, color))
  const points = [x0, y0, topX, topY, x1, y1, mid(x1, x2), mid(y1, y2), x2, y2, mid(x2, x3), mid(y2, y3), x3, y3, mid(x3, x0), mid(y3, y0), rotX, rotY]
  for (let k = 0; k < points.length; k += 2) drawHandle(r, canvas, points[k] ?? 0, points[k + 1] ?? 0, color)
}

/** The rounded size below a point, as "W × H" in a pill. */
function drawSizePill(r: CanvasRenderer, canvas: Canvas, x: number, y: number, width: number, height: number, color: typeof SELECTION_COLOR): void {
  if (!r.fontsLoaded) return
  const text = `${Math.round(width)} × ${Math.round(height)}`
  const pillWidth = textWidth(r, text, SIZE_FONT) + PILL_PADDING
  const top = y + PILL_GAP
  canvas.drawRRect(r.ck.RRectXY(r.ck.XYWHRect(x - pillWidth / 2, top, pillWidth, PILL_HEIGHT), PILL_RADIUS, PILL_RADIUS), fillWith(r, color))
  canvas.drawText(text, x - pillWidth / 2 + PILL_PADDING / 2, top + PILL_HEIGHT / 2 + SIZE_FONT * 0.36, fillWith(r, { r: 1, g: 1, b: 1 }), r.textFont)
}

export function drawSelection(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, view: ScreenView, selectedIds: ReadonlySet<string>): void {
  const nodes = [...selectedIds].flatMap((id) => graph.getNode(id) ?? [])
  if (nodes.length === 0) return
  const color = colorOf(nodes)
  const outlines = nodes.map((node) => screenCorners(view, graph, node))
  outlines.forEach((corners, k) => strokePolygon(r.ck, canvas, corners, strokeWith(r, colorOf(nodes.slice(k, k + 1)))))
  if (nodes.length === 1) {
    const [node] = nodes as [SceneNode]
    const [corners] = outlines as [number[]]
    drawHandles(r, canvas, corners, color)
    // Below the middle of the node's own bottom edge, whichever way the node is turned.
    const [, , , , x2 = 0, y2 = 0, x3 = 0, y3 = 0] = corners
    drawSizePill(r, canvas, mid(x2, x3), mid(y2, y3), node.width, node.height, color)
    return
  }
  const box = boxOfPoints(outlines.flat())
  const corners = [box.x, box.y, box.x + box.width, box.y, box.x + box.width, box.y + box.height, box.x, box.y + box.height]
  strokePolygon(r.ck, canvas, corners, strokeWith(r, SELECTION_COLOR, OUTLINE_ALPHA))
  drawHandles(r, canvas, corners, SELECTION_COLOR)
  drawSizePill(r, canvas, box.x + box.width / 2, box.y + box.height, box.width / view.zoom, box.height / view.zoom, color)
}
