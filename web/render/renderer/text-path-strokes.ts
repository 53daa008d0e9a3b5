// Strokes of text set along a path, drawn under its fills: the file's stroke outline, else each glyph's silhouette.
import type { Canvas } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CanvasRenderer } from './canvas-renderer'
import { drawDerivedGlyphs } from './node-text'
import { prepareStroke } from './stroke-paint'

/** Draws the strokes of text on a path; false for any other node, whose strokes come after its fills. */
export function drawTextOnPathStrokes(r: CanvasRenderer, canvas: Canvas, node: SceneNode, graph: SceneGraph | undefined): boolean {
  if (node.type !== 'TEXT' || !node.textPathData) return false
  const geometry = r.paths.strokeGeometry(node)
  node.strokes.forEach((stroke, index) => {
    if (!stroke.visible || !(stroke.weight > 0)) return
    const release = prepareStroke(r, stroke, index, node, graph, stroke.weight, false)
    try {
      if (geometry) {
        r.auxFill.setColor(r.strokePaint.getColor())
        for (const path of geometry) canvas.drawPath(path, r.auxFill)
      } else if (node.textPathBox) {
        // A glyph drawn with a stroking paint is its silhouette: the outline united with the round stroke.
        r.strokeState.setJoin(r.ck.StrokeJoin.Round)
        r.strokeState.setCap(r.ck.StrokeCap.Round)
        r.strokeState.setWidth((2 * stroke.weight) / (node.fontSize || 14))
        r.auxFill.setColor(r.strokePaint.getColor())
        drawDerivedGlyphs(r, canvas, node, r.auxFill)
        drawDerivedGlyphs(r, canvas, node, r.strokePaint)
      }
    } finally {
      release()
    }
  })
  return true
}
