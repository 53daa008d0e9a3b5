// A boolean operation drawn from its children's combined outline (its stored fill geometry when that fails).
import type { Canvas, Path } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { pathFromGeometry } from '../geometry/commands-blob-path'
import { booleanResultPath } from '../geometry/outlines'
import type { CanvasRenderer } from './canvas-renderer'
import { prepareFill } from './fill-paint'
import { prepareStroke } from './stroke-paint'

export function booleanPath(r: CanvasRenderer, node: SceneNode, graph: SceneGraph): Path {
  return booleanResultPath(r.outlineContext, node, graph) ?? pathFromGeometry(r.ck, node.fillGeometry)
}

export function drawBooleanOperation(r: CanvasRenderer, canvas: Canvas, node: SceneNode, graph: SceneGraph): void {
  const path = booleanPath(r, node, graph)
  try {
    node.fills.forEach((fill, index) => {
      if (!fill.visible) return
      const release = prepareFill(r, r.fillPaint, { ...fill, blendMode: 'NORMAL' }, node, graph, index)
      if (!release) return
      try {
        canvas.drawPath(path, r.fillPaint)
      } finally {
        release()
      }
    })
    node.strokes.forEach((stroke, index) => {
      if (!stroke.visible || !(stroke.weight > 0)) return
      const release = prepareStroke(r, stroke, index, node, graph, stroke.weight)
      canvas.drawPath(path, r.strokePaint)
      release()
    })
  } finally {
    path.delete()
  }
}
