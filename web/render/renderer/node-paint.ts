// A node's own paint in drawing order: shadows and background blurs behind, fills, strokes, then noise and inner
// shadows in front.
import type { Canvas } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CanvasRenderer } from './canvas-renderer'
import { drawBehindEffects, drawFrontEffects } from './node-effects'
import { drawOwnFills } from './node-fills'
import { drawStrokes } from './node-strokes'
import { drawTextOnPathStrokes } from './text-path-strokes'

export function renderShapeUncached(r: CanvasRenderer, canvas: Canvas, node: SceneNode, graph: SceneGraph | undefined): void {
  drawBehindEffects(r, canvas, node, graph)
  const strokedFirst = drawTextOnPathStrokes(r, canvas, node, graph)
  drawOwnFills(r, canvas, node, graph)
  if (!strokedFirst) drawStrokes(r, canvas, node, graph)
  drawFrontEffects(r, canvas, node)
}

export function renderShape(r: CanvasRenderer, canvas: Canvas, node: SceneNode, graph: SceneGraph | undefined): void {
  renderShapeUncached(r, canvas, node, graph)
}
