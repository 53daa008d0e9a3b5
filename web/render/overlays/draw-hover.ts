// The hovered node outlined along its own shape (an ellipse as an ellipse, a vector along its path), and the
// entered container's turned box, dashed.
import type { Canvas } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { COMPONENT_COLOR, OUTLINE_ALPHA, SELECTION_COLOR } from '../renderer/overlay-style'
import { screenCorners, screenMatrix, strokePolygon, type ScreenView } from './overlay-geometry'
import { strokeWith } from './overlay-paint'

export const COMPONENT_TYPES: ReadonlySet<string> = new Set(['COMPONENT', 'COMPONENT_SET', 'INSTANCE'])

/** Strokes the node's shape one screen pixel wide under its transform. */
export function strokeNodeShape(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, view: ScreenView, node: SceneNode, color: typeof SELECTION_COLOR): void {
  const path = r.shapePath(node)
  if (!path) return strokePolygon(r.ck, canvas, screenCorners(view, graph, node), strokeWith(r, color))
  const m = screenMatrix(view, graph, node)
  const scale = Math.hypot(m[0] ?? 1, m[3] ?? 0) || 1
  canvas.save()
  canvas.concat(m)
  canvas.drawPath(path, strokeWith(r, color, 1, 1 / scale))
  canvas.restore()
  path.delete()
}

export function drawHoverHighlight(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, view: ScreenView, node: SceneNode): void {
  strokeNodeShape(r, canvas, graph, view, node, COMPONENT_TYPES.has(node.type) ? COMPONENT_COLOR : SELECTION_COLOR)
}

export function drawEnteredContainer(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, view: ScreenView, node: SceneNode): void {
  strokePolygon(r.ck, canvas, screenCorners(view, graph, node), strokeWith(r, SELECTION_COLOR, OUTLINE_ALPHA, 1, [4, 4]))
}
