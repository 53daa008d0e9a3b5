// Slide geometry of the PPTX export: inches and points from canvas pixels, colours and transparency, and a
// node's placement on its slide from its absolute transform.
import { invert, mapPoint, multiply, type Matrix3x3 } from '../../../model/graph/geometry/matrix'
import type { Bounds, Color } from '../../../model/graph/nodes/basic-types'
import type { SceneNode } from '../../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../../model/graph/tree/scene-graph'
import { absoluteTransform } from '../../../model/graph/tree/transform'

export const MIN_SHAPE_INCHES = 0.01
export const GEOMETRY_TOLERANCE = 0.000001

/** Where one exported node's slide is: the canvas-to-slide mapping and the centring offsets, in inches. */
export interface SlideSpace {
  graph: SceneGraph
  /** Inches per canvas pixel. */
  scale: number
  toSlideSpace: Matrix3x3
  offsetX: number
  offsetY: number
}

export interface Placement {
  x: number
  y: number
  w: number
  h: number
  rotate: number
  flipH: boolean
}

export const inches = (space: SlideSpace, px: number) => px * space.scale
export const points = (space: SlideSpace, px: number) => px * space.scale * 72

export const hexColor = (color: Color) =>
  [color.r, color.g, color.b]
    .map((channel) => Math.round(Math.min(1, Math.max(0, channel)) * 255).toString(16).padStart(2, '0'))
    .join('')
    .toUpperCase()

export const transparency = (alpha: number) => Math.min(100, Math.max(0, Math.round((1 - Math.min(1, Math.max(0, alpha))) * 100)))

export function slideSpaceFor(graph: SceneGraph, root: SceneNode, scale: number, offsetX: number, offsetY: number): SlideSpace {
  return { graph, scale, toSlideSpace: invert(absoluteTransform(root, graph)) ?? [1, 0, 0, 0, 1, 0, 0, 0, 1], offsetX, offsetY }
}

/** The node's transform into the root's space, or null when PowerPoint cannot place it (skew, degenerate, projective). */
export function slideTransform(space: SlideSpace, node: SceneNode): Matrix3x3 | null {
  const m = multiply(space.toSlideSpace, absoluteTransform(node, space.graph))
  const [m00, m01, , m10, m11, , p0, p1, p2] = m as [number, number, number, number, number, number, number, number, number]
  const sx = Math.hypot(m00, m10)
  const sy = Math.hypot(m01, m11)
  if (sx <= GEOMETRY_TOLERANCE || sy <= GEOMETRY_TOLERANCE) return null
  if (Math.abs(p0) > GEOMETRY_TOLERANCE || Math.abs(p1) > GEOMETRY_TOLERANCE || Math.abs(p2 - 1) > GEOMETRY_TOLERANCE) return null
  if (Math.abs(m00 * m01 + m10 * m11) > GEOMETRY_TOLERANCE * sx * sy) return null
  return m
}

export function placement(space: SlideSpace, node: SceneNode, m: Matrix3x3): Placement {
  const [m00, m01, , m10, m11] = m as [number, number, number, number, number]
  const sx = Math.hypot(m00, m10)
  const sy = Math.hypot(m01, m11)
  const mirrored = m00 * m11 - m01 * m10 < 0
  const degrees = ((mirrored ? Math.atan2(-m10, m11) : Math.atan2(m10, m00)) * 180) / Math.PI
  const centre = mapPoint(m, { x: node.width / 2, y: node.height / 2 })
  const w = Math.max(inches(space, node.width * sx), MIN_SHAPE_INCHES)
  const h = Math.max(inches(space, node.height * sy), MIN_SHAPE_INCHES)
  return {
    x: space.offsetX + inches(space, centre.x) - w / 2,
    y: space.offsetY + inches(space, centre.y) - h / 2,
    w,
    h,
    rotate: Math.max(-360, Math.min(360, Math.round(degrees * 100) / 100)),
    flipH: mirrored,
  }
}

/** An axis-aligned canvas box (a rendered image's extent) on the slide. */
export function boxPlacement(space: SlideSpace, box: Bounds): Placement {
  const corners = [
    { x: box.minX, y: box.minY },
    { x: box.maxX, y: box.minY },
    { x: box.maxX, y: box.maxY },
    { x: box.minX, y: box.maxY },
  ].map((corner) => mapPoint(space.toSlideSpace, corner))
  const xs = corners.map((corner) => corner.x)
  const ys = corners.map((corner) => corner.y)
  const x = Math.min(...xs)
  const y = Math.min(...ys)
  return {
    x: space.offsetX + inches(space, x),
    y: space.offsetY + inches(space, y),
    w: Math.max(inches(space, Math.max(...xs) - x), MIN_SHAPE_INCHES),
    h: Math.max(inches(space, Math.max(...ys) - y), MIN_SHAPE_INCHES),
    rotate: 0,
    flipH: false,
  }
}
