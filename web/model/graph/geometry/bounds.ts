import type { Bounds, Point, Rect } from '../nodes/basic-types'

export interface RotatedBounds {
  left: number
  right: number
  top: number
  bottom: number
  centerX: number
  centerY: number
}

export function degreesToRadians(degrees: number): number {
  return (degrees * Math.PI) / 180
}

/** The point turned about (cx, cy) by `angle` radians (clockwise on screen). */
export function rotatePoint(x: number, y: number, cx: number, cy: number, angle: number): Point {
  const cos = Math.cos(angle)
  const sin = Math.sin(angle)
  return { x: cx + (x - cx) * cos - (y - cy) * sin, y: cy + (x - cx) * sin + (y - cy) * cos }
}

/** Corners of the box around the centre turned by `angle` degrees: top-left, top-right, bottom-right, bottom-left. */
export function rotatedRectCorners(cx: number, cy: number, halfWidth: number, halfHeight: number, angle: number): Point[] {
  const radians = degreesToRadians(angle)
  return [
    [-halfWidth, -halfHeight],
    [halfWidth, -halfHeight],
    [halfWidth, halfHeight],
    [-halfWidth, halfHeight],
  ].map(([dx = 0, dy = 0]) => rotatePoint(cx + dx, cy + dy, cx, cy, radians))
}

export function rotatedRectBounds(x: number, y: number, width: number, height: number, angle: number): RotatedBounds {
  const centerX = x + width / 2
  const centerY = y + height / 2
  if (angle === 0) return { left: x, right: x + width, top: y, bottom: y + height, centerX, centerY }
  const box = emptyBounds()
  for (const corner of rotatedRectCorners(centerX, centerY, width / 2, height / 2, angle)) extendBounds(box, corner.x, corner.y)
  return { left: box.minX, right: box.maxX, top: box.minY, bottom: box.maxY, centerX, centerY }
}

export function emptyBounds(): Bounds {
  return { minX: Infinity, minY: Infinity, maxX: -Infinity, maxY: -Infinity }
}

/** Grows `bounds` in place to include the point. */
export function extendBounds(bounds: Bounds, x: number, y: number): void {
  if (x < bounds.minX) bounds.minX = x
  if (y < bounds.minY) bounds.minY = y
  if (x > bounds.maxX) bounds.maxX = x
  if (y > bounds.maxY) bounds.maxY = y
}

/** Grows `bounds` in place by the rectangle's two corners. */
export function extendBoundsByRect(bounds: Bounds, rect: Rect): void {
  extendBounds(bounds, rect.x, rect.y)
  extendBounds(bounds, rect.x + rect.width, rect.y + rect.height)
}

function isEmpty(bounds: Bounds): boolean {
  return bounds.minX > bounds.maxX || bounds.minY > bounds.maxY
}

export function boundsToRect(bounds: Bounds): Rect {
  if (isEmpty(bounds)) return { x: 0, y: 0, width: 0, height: 0 }
  return { x: bounds.minX, y: bounds.minY, width: bounds.maxX - bounds.minX, height: bounds.maxY - bounds.minY }
}

export function unionRects(rects: readonly Rect[]): Rect {
  const bounds = emptyBounds()
  for (const rect of rects) extendBoundsByRect(bounds, rect)
  return boundsToRect(bounds)
}

export function unionBounds(a: Bounds | null, b: Bounds | null): Bounds | null {
  if (!a) return b
  if (!b) return a
  return {
    minX: Math.min(a.minX, b.minX),
    minY: Math.min(a.minY, b.minY),
    maxX: Math.max(a.maxX, b.maxX),
    maxY: Math.max(a.maxY, b.maxY),
  }
}

/** The overlap of two boxes, or null when it has no area (touching edges do not overlap). */
export function intersectBounds(a: Bounds, b: Bounds): Bounds | null {
  const overlap = {
    minX: Math.max(a.minX, b.minX),
    minY: Math.max(a.minY, b.minY),
    maxX: Math.min(a.maxX, b.maxX),
    maxY: Math.min(a.maxY, b.maxY),
  }
  return overlap.minX < overlap.maxX && overlap.minY < overlap.maxY ? overlap : null
}
