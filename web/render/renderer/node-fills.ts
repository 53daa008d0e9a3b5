// A node's fills, each drawn over the node's fill shape in order.
import type { Canvas, Paint } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { Fill } from '../../model/graph/nodes/paint-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { hasCornerRadius } from '../geometry/corner-radii'
import { makeEllipsePath, makePolygonPath, makeRRect, smoothedRectPath } from '../geometry/shape-paths'
import type { CanvasRenderer } from './canvas-renderer'
import { prepareFill } from './fill-paint'
import { renderText } from './node-text'

/** Draws the node's fill shape with a prepared paint (text draws itself once per fill). */
export function drawNodeFill(r: CanvasRenderer, canvas: Canvas, node: SceneNode, graph: SceneGraph | undefined, paint: Paint, fill: Fill): void {
  const ck = r.ck
  switch (node.type) {
    case 'VECTOR': {
      for (const path of r.paths.fillGeometry(node) ?? r.paths.vectorPaths(node) ?? []) canvas.drawPath(path, paint)
      return
    }
    case 'ELLIPSE': {
      const geometry = r.paths.fillGeometry(node)
      if (geometry) for (const path of geometry) canvas.drawPath(path, paint)
      else if (node.arcData) {
        const path = makeEllipsePath(ck, node)
        canvas.drawPath(path, paint)
        path.delete()
      } else canvas.drawOval(ck.XYWHRect(0, 0, node.width, node.height), paint)
      return
    }
    case 'TEXT':
      renderText(r, canvas, node, fill, paint)
      return
    case 'LINE':
      return
    case 'POLYGON':
    case 'STAR': {
      const path = makePolygonPath(ck, node)
      canvas.drawPath(path, paint)
      path.delete()
      return
    }
    default:
      drawBox(r, canvas, node, paint)
  }
}

/** The plain, rounded or smoothed box of the node. */
export function drawBox(r: CanvasRenderer, canvas: Canvas, node: SceneNode, paint: Paint): void {
  const ck = r.ck
  if (!hasCornerRadius(node)) canvas.drawRect(ck.XYWHRect(0, 0, node.width, node.height), paint)
  else if (node.cornerSmoothing > 0) {
    const path = smoothedRectPath(ck, node)
    canvas.drawPath(path, paint)
    path.delete()
  } else canvas.drawRRect(makeRRect(ck, node), paint)
}

/** Region fills of a vector whose fill geometry entries carry their own fills. */
function drawRegionFills(r: CanvasRenderer, canvas: Canvas, node: SceneNode, graph: SceneGraph | undefined): boolean {
  const paths = r.paths.fillGeometry(node)
  if (node.type !== 'VECTOR' || !paths || !node.fillGeometry.some((entry) => entry.fills)) return false
  node.fillGeometry.forEach((entry, index) => {
    const path = paths[index]
    const fills = entry.fills ?? node.fills
    if (!path) return
    fills.forEach((fill, fillIndex) => {
      if (!fill.visible) return
      const release = prepareFill(r, r.fillPaint, fill, node, graph, fillIndex)
      if (!release) return
      canvas.drawPath(path, r.fillPaint)
      release()
    })
  })
  return true
}

export function drawOwnFills(r: CanvasRenderer, canvas: Canvas, node: SceneNode, graph: SceneGraph | undefined): void {
  if (drawRegionFills(r, canvas, node, graph)) return
  node.fills.forEach((fill, index) => {
    if (!fill.visible) return
    const release = prepareFill(r, r.fillPaint, fill, node, graph, index)
    if (!release) return
    try {
      drawNodeFill(r, canvas, node, graph, r.fillPaint, fill)
    } finally {
      release()
    }
  })
}
