// Selection handles: white squares with a coloured border at a box's corners and edge midpoints, and the
// rotation handle above its top edge.
import type { Canvas } from 'canvaskit-wasm'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import type { SELECTION_COLOR } from '../renderer/overlay-style'
import { fillWith, strokeWith, WHITE } from './overlay-paint'

const HANDLE_HALF = 3
const ROTATION_HANDLE_OFFSET = 24

export const mid = (a: number, b: number) => (a + b) / 2

export function drawHandle(r: CanvasRenderer, canvas: Canvas, x: number, y: number, color: typeof SELECTION_COLOR): void {
  const rect = r.ck.XYWHRect(x - HANDLE_HALF, y - HANDLE_HALF, 2 * HANDLE_HALF, 2 * HANDLE_HALF)
  canvas.drawRect(rect, fillWith(r, WHITE))
  canvas.drawRect(rect, strokeWith(r, color))
}

/** Handles at the corners and edge midpoints of a quadrilateral, and the rotation handle above its top edge. */
export function drawHandles(r: CanvasRenderer, canvas: Canvas, c: readonly number[], color: typeof SELECTION_COLOR, withRotation = true): void {
  const [x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0] = c
  const topX = mid(x0, x1)
  const topY = mid(y0, y1)
  // Up is away from the bottom edge, so the handle turns with the node.
  const dx = topX - mid(x3, x2)
  const dy = topY - mid(y3, y2)
  const length = Math.hypot(dx, dy) || 1
  const rotX = topX + (dx / length) * ROTATION_HANDLE_OFFSET
  const rotY = topY + (dy / length) * ROTATION_HANDLE_OFFSET
  const points = [x0, y0, topX, topY, x1, y1, mid(x1, x2), mid(y1, y2), x2, y2, mid(x2, x3), mid(y2, y3), x3, y3, mid(x3, x0), mid(y3, y0)]
  if (withRotation) {
    canvas.drawLine(topX, topY, rotX, rotY, strokeWith(r, color))
    points.push(rotX, rotY)
  }
  for (let k = 0; k < points.length; k += 2) drawHandle(r, canvas, points[k] ?? 0, points[k + 1] ?? 0, color)
}
