// Screen-space shapes of nodes for the overlays: the four corners of a node's box under its absolute transform.
import type { Canvas, CanvasKit, Path } from 'canvaskit-wasm'
import { mapPoints, multiply, type Matrix3x3 } from '../../model/graph/geometry/matrix'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { absoluteTransform } from '../../model/graph/tree/transform'

export interface ScreenView {
  panX: number
  panY: number
  zoom: number
}

export interface ScreenBox {
  x: number
  y: number
  width: number
  height: number
}

/** The node's local space mapped to screen pixels, as a row-major 3 × 3 matrix CanvasKit can concatenate. */
export function screenMatrix(view: ScreenView, graph: SceneGraph, node: SceneNode): Matrix3x3 {
  return multiply([view.zoom, 0, view.panX, 0, view.zoom, view.panY, 0, 0, 1], absoluteTransform(node, graph))
}

export const toScreenX = (view: ScreenView, x: number) => x * view.zoom + view.panX
export const toScreenY = (view: ScreenView, y: number) => y * view.zoom + view.panY

/** Corners nw, ne, se, sw as x, y pairs in screen pixels, grown by `pad` screen pixels on every side. */
export function screenCorners(view: ScreenView, graph: SceneGraph, node: SceneNode, pad = 0): number[] {
  const p = pad / view.zoom
  const local = [-p, -p, node.width + p, -p, node.width + p, node.height + p, -p, node.height + p]
  return mapPoints(absoluteTransform(node, graph), local).map((v, k) => v * view.zoom + (k % 2 === 0 ? view.panX : view.panY))
}

export function boxOfPoints(points: readonly number[]): ScreenBox {
  let [minX, minY, maxX, maxY] = [Infinity, Infinity, -Infinity, -Infinity]
  for (let k = 0; k < points.length; k += 2) {
    const [x = 0, y = 0] = [points[k], points[k + 1]]
    ;[minX, minY, maxX, maxY] = [Math.min(minX, x), Math.min(minY, y), Math.max(maxX, x), Math.max(maxY, y)]
  }
  return { x: minX, y: minY, width: maxX - minX, height: maxY - minY }
}

export function polygonPath(ck: CanvasKit, points: readonly number[]): Path {
  const builder = new ck.PathBuilder()
  builder.addPolygon(points as number[], true)
  return builder.detachAndDelete()
}

export function strokePolygon(ck: CanvasKit, canvas: Canvas, points: readonly number[], paint: import('canvaskit-wasm').Paint): void {
  const path = polygonPath(ck, points)
  canvas.drawPath(path, paint)
  path.delete()
}

/**
 * Runs `draw` in the node's turned frame at screen scale, origin at its top-left corner; `draw` gets the
 * screen pixels per local unit.
 */
export function inNodeFrame(canvas: Canvas, view: ScreenView, graph: SceneGraph, node: SceneNode, draw: (scale: number) => void): void {
  const m = screenMatrix(view, graph, node)
  const scale = Math.hypot(m[0] ?? 1, m[3] ?? 0) || 1
  canvas.save()
  canvas.concat(m)
  canvas.scale(1 / scale, 1 / scale)
  draw(scale)
  canvas.restore()
}
