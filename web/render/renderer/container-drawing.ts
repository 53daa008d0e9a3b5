// Sections and component sets: rounded boxes with their fills, strokes, and a set's default dashed border.
import type { Canvas } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CanvasRenderer } from './canvas-renderer'
import { prepareFill } from './fill-paint'
import { drawStrokes } from './node-strokes'
import { COMPONENT_COLOR, COMPONENT_SET_BORDER_WIDTH } from './overlay-style'

const SECTION_RADIUS = 5
export const COMPONENT_SET_DASH = 6
export const COMPONENT_SET_DASH_GAP = 4

const rounded = (node: SceneNode): SceneNode => ({ ...node, cornerRadius: SECTION_RADIUS, independentCorners: false, cornerSmoothing: 0 })

function drawRoundedFills(r: CanvasRenderer, canvas: Canvas, node: SceneNode, graph: SceneGraph): void {
  const rrect = r.ck.RRectXY(r.ck.XYWHRect(0, 0, node.width, node.height), SECTION_RADIUS, SECTION_RADIUS)
  node.fills.forEach((fill, index) => {
    if (!fill.visible) return
    const release = prepareFill(r, r.fillPaint, fill, node, graph, index)
    if (!release) return
    try {
      canvas.drawRRect(rrect, r.fillPaint)
    } finally {
      release()
    }
  })
}

export function renderSection(r: CanvasRenderer, canvas: Canvas, node: SceneNode, graph: SceneGraph): void {
  drawRoundedFills(r, canvas, node, graph)
  drawStrokes(r, canvas, rounded(node), graph)
}

export function renderComponentSet(r: CanvasRenderer, canvas: Canvas, node: SceneNode, graph: SceneGraph): void {
  drawRoundedFills(r, canvas, node, graph)
  if (node.strokes.some((stroke) => stroke.visible && stroke.weight > 0)) {
    drawStrokes(r, canvas, rounded(node), graph)
    return
  }
  const ck = r.ck
  const zoom = r.zoom > 0 ? r.zoom : 1
  const paint = r.auxStroke
  const dash = ck.PathEffect.MakeDash([COMPONENT_SET_DASH / zoom, COMPONENT_SET_DASH_GAP / zoom], 0)
  paint.setColor(ck.Color4f(COMPONENT_COLOR.r, COMPONENT_COLOR.g, COMPONENT_COLOR.b, COMPONENT_COLOR.a))
  paint.setStrokeWidth(COMPONENT_SET_BORDER_WIDTH / zoom)
  paint.setPathEffect(dash)
  canvas.drawRRect(ck.RRectXY(ck.XYWHRect(0, 0, node.width, node.height), SECTION_RADIUS, SECTION_RADIUS), paint)
  paint.setPathEffect(null)
  dash.delete()
}
