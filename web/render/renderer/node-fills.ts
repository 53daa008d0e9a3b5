// A node's fills, each drawn over the node's fill shape in order.
import type { Canvas, Paint } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { Fill } from '../../model/graph/nodes/paint-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { hasCornerRadius } from '../geometry/corner-radii'
import { makeEllipsePath, makePolygonPath, smoothedRectPath } from '../geometry/shape-paths'
import type { CanvasRenderer } from './canvas-renderer'
import { prepareFill } from './fill-paint'
import { renderText } from './node-text'
import { scratchRect, scratchRRect } from './scratch-shapes'

/**
 * Draws the node's fill shape with a prepared paint (text draws itself once per fill). Boxes and full ovals may be
 * moved by (dx, dy): drawn in the parent's space (moved-leaves.ts).
 */
export function drawNodeFill(r: CanvasRenderer, canvas: Canvas, node: SceneNode, graph: SceneGraph | undefined, paint: Paint, fill: Fill, dx = 0, dy = 0): void {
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
      } else canvas.drawOval(scratchRect(dx, dy, dx + node.width, dy + node.height), paint)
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
      drawBox(r, canvas, node, paint, dx, dy)
  }
}

/** The plain, rounded or smoothed box of the node; plain and rounded ones moved by (dx, dy). */
export function drawBox(r: CanvasRenderer, canvas: Canvas, node: SceneNode, paint: Paint, dx = 0, dy = 0): void {
  const ck = r.ck
  if (!hasCornerRadius(node)) canvas.drawRect4f(dx, dy, dx + node.width, dy + node.height, paint)
  else if (node.cornerSmoothing > 0) {
    const path = smoothedRectPath(ck, node)
    canvas.drawPath(path, paint)
    path.delete()
  } else canvas.drawRRect(scratchRRect(node, dx, dy), paint)
}

/** Region fills of a vector whose fill geometry entries carry their own fills. */
function drawRegionFills(r: CanvasRenderer, canvas: Canvas, node: SceneNode, graph: SceneGraph | undefined): boolean {
  if (node.type !== 'VECTOR') return false
  const paths = r.paths.fillGeometry(node)
  if (!paths || !node.fillGeometry.some((entry) => entry.fills)) return false
  node.fillGeometry.forEach((entry, index) => {
    const path = paths[index]
    const fills = entry.fills ?? node.fills
    if (!path) return
    fills.forEach((fill, fillIndex) => {
      if (!fill.visible) return
      const release = prepareFill(r, r.fillPaint, fill, node, graph, fillIndex)
      if (!release) return
      try {
        canvas.drawPath(path, r.fillPaint)
      } finally {
        release()
      }
    })
  })
  return true
}

/** The node's fills in order; a plain leaf's moved by (dx, dy). */
export function drawOwnFills(r: CanvasRenderer, canvas: Canvas, node: SceneNode, graph: SceneGraph | undefined, dx = 0, dy = 0): void {
  if (drawRegionFills(r, canvas, node, graph)) return
  const fills = node.fills
  for (let index = 0; index < fills.length; index++) {
    const fill = fills[index]!
    if (!fill.visible) continue
    const release = prepareFill(r, r.fillPaint, fill, node, graph, index)
    if (!release) continue
    try {
      drawNodeFill(r, canvas, node, graph, r.fillPaint, fill, dx, dy)
    } finally {
      release()
    }
  }
}
