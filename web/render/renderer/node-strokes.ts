// A node's strokes: aligned inside, outside or on the outline, per-side weights, vector and imported stroke
// geometry, and arrowheads.
import type { Canvas, Path } from 'canvaskit-wasm'
import { arrowCapEnds, arrowHeadLines, arrowHeadTriangle, lineArrowEnds, type ArrowEnd } from '../../model/graph/geometry/arrows'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { Stroke, StrokeAlign } from '../../model/graph/nodes/paint-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CanvasRenderer } from './canvas-renderer'
import { drawSimpleStroke } from './simple-strokes'
import { dashPatternOf, prepareStroke } from './stroke-paint'

const SIDE_TYPES = new Set(['FRAME', 'RECTANGLE', 'ROUNDED_RECTANGLE', 'COMPONENT', 'INSTANCE', 'SECTION', 'GROUP'])

/**
 * Strokes `path` with the paint at twice the weight inside or outside it, or centred. An outside stroke is cut
 * only by the shape itself, so a thick stroke on a small shape is never clipped away.
 */
export function strokePathWithAlign(r: CanvasRenderer, canvas: Canvas, path: Path, align: StrokeAlign, weight: number): void {
  const ck = r.ck
  const paint = r.strokePaint
  if (align === 'CENTER') {
    r.strokeState.setWidth(weight)
    canvas.drawPath(path, paint)
    return
  }
  canvas.save()
  canvas.clipPath(path, align === 'INSIDE' ? ck.ClipOp.Intersect : ck.ClipOp.Difference, true)
  r.strokeState.setWidth(weight * 2)
  canvas.drawPath(path, paint)
  canvas.restore()
}

function drawSides(r: CanvasRenderer, canvas: Canvas, node: SceneNode, align: StrokeAlign): void {
  const paint = r.strokePaint
  const { width: w, height: h } = node
  const shift = (weight: number) => (align === 'INSIDE' ? weight / 2 : align === 'OUTSIDE' ? -weight / 2 : 0)
  r.strokeState.setCap(r.ck.StrokeCap.Butt)
  const [top, right, bottom, left] = [node.borderTopWeight, node.borderRightWeight, node.borderBottomWeight, node.borderLeftWeight]
  const line = (weight: number, x0: number, y0: number, x1: number, y1: number) => {
    if (!(weight > 0)) return
    r.strokeState.setWidth(weight)
    canvas.drawLine(x0, y0, x1, y1, paint)
  }
  line(top, 0, shift(top), w, shift(top))
  line(right, w - shift(right), 0, w - shift(right), h)
  line(bottom, 0, h - shift(bottom), w, h - shift(bottom))
  line(left, shift(left), 0, shift(left), h)
}

function drawArrows(r: CanvasRenderer, canvas: Canvas, ends: readonly ArrowEnd[], weight: number): void {
  const ck = r.ck
  for (const end of ends) {
    if (end.cap === 'ARROW_EQUILATERAL') {
      const points = arrowHeadTriangle(end.x, end.y, end.angle, weight)
      const builder = new ck.PathBuilder()
      builder.addPolygon(points.flatMap((point) => [point.x, point.y]), true)
      const path = builder.detachAndDelete()
      r.auxFill.setColor(r.strokePaint.getColor())
      canvas.drawPath(path, r.auxFill)
      path.delete()
    } else {
      r.strokeState.setCap(ck.StrokeCap.Butt)
      r.strokeState.setWidth(weight)
      for (const { from, to } of arrowHeadLines(end.x, end.y, end.angle, weight)) canvas.drawLine(from.x, from.y, to.x, to.y, r.strokePaint)
    }
  }
}

/** Imported stroke geometry is the stroke's own outline: filled, and clipped to the fill for INSIDE strokes. */
function drawStrokeGeometry(r: CanvasRenderer, canvas: Canvas, node: SceneNode, geometry: readonly Path[], align: StrokeAlign): void {
  const paint = r.auxFill
  paint.setColor(r.strokePaint.getColor())
  canvas.save()
  if (align === 'INSIDE') {
    r.useShapePath(node, (clip) => canvas.clipPath(clip, r.ck.ClipOp.Intersect, true))
  }
  for (const path of geometry) canvas.drawPath(path, paint)
  canvas.restore()
}

function drawOneStroke(r: CanvasRenderer, canvas: Canvas, node: SceneNode, stroke: Stroke, dx: number, dy: number): void {
  const weight = stroke.weight
  const align = stroke.align ?? 'CENTER'
  if (node.independentStrokeWeights && SIDE_TYPES.has(node.type)) {
    drawSides(r, canvas, node, align)
    return
  }
  const geometry = r.paths.strokeGeometry(node)
  if (geometry && (node.type === 'VECTOR' || node.type === 'TEXT')) {
    drawStrokeGeometry(r, canvas, node, geometry, align)
    return
  }
  if (node.type === 'TEXT') return
  if (node.type === 'LINE') {
    canvas.drawLine(0, 0, node.width, node.height, r.strokePaint)
    drawArrows(r, canvas, lineArrowEnds(node.width, node.height, stroke.cap ?? node.strokeCap), weight)
    return
  }
  if (node.type === 'VECTOR') {
    const network = r.paths.vectorStrokePath(node)
    if (network) {
      canvas.drawPath(network, r.strokePaint)
      if (node.vectorNetwork) drawArrows(r, canvas, arrowCapEnds(node.vectorNetwork, stroke.cap ?? node.strokeCap), weight)
      return
    }
  }
  if (!dashPatternOf(stroke, node) && drawSimpleStroke(r, canvas, node, stroke, align, weight, dx, dy)) return
  r.useShapePath(node, (path) => strokePathWithAlign(r, canvas, path, align, weight))
}

/**
 * The node's strokes in order. (dx, dy) moves only those drawn with shape calls (simple-strokes.ts), so only
 * leaves all of whose strokes are drawn so are moved (moved-leaves.ts).
 */
export function drawStrokes(r: CanvasRenderer, canvas: Canvas, node: SceneNode, graph: SceneGraph | undefined, dx = 0, dy = 0): void {
  const strokes = node.strokes
  for (let index = 0; index < strokes.length; index++) {
    const stroke = strokes[index]!
    if (!stroke.visible || !(stroke.weight > 0)) continue
    const release = prepareStroke(r, stroke, index, node, graph, stroke.weight)
    try {
      drawOneStroke(r, canvas, node, stroke, dx, dy)
    } finally {
      release()
    }
  }
}
