// The one node transform that the renderer, hit testing, outlines, exporters and the .fig writer
// all use: rotate about the box centre, then mirror about it, then move to (x, y) in the parent.
import type { Point, Rect } from '../nodes/basic-types'
import { identity, mapPoints, multiply, type Matrix3x3 } from '../geometry/matrix'
import type { SceneNode } from '../nodes/node-types'

/** Anything that resolves node ids: a scene graph, or a plain lookup in tests and workers. */
export interface NodeLookup {
  getNode(id: string): SceneNode | undefined
}

type Placed = Pick<SceneNode, 'x' | 'y' | 'width' | 'height' | 'rotation' | 'flipX' | 'flipY'>

/**
 * translated(x, y) · translated(w/2, h/2) · scaled(±1, ±1) · rotated(rotation) · translated(−w/2, −h/2),
 * written out in closed form.
 */
export function localTransform(node: Placed): Matrix3x3 {
  const radians = node.rotation ? (node.rotation * Math.PI) / 180 : 0
  const cos = radians ? Math.cos(radians) : 1
  const sin = radians ? Math.sin(radians) : 0
  const fx = node.flipX ? -1 : 1
  const fy = node.flipY ? -1 : 1
  const a = fx * cos
  const b = -fx * sin
  const c = fy * sin
  const d = fy * cos
  const hw = node.width / 2
  const hh = node.height / 2
  return [a, b, node.x + hw - (a * hw + b * hh), c, d, node.y + hh - (c * hw + d * hh), 0, 0, 1]
}

/** The chain from the root down to the node; a parent cycle or a missing parent ends the chain. */
function ancestry(node: SceneNode, graph: NodeLookup): SceneNode[] {
  const chain = [node]
  const seen = new Set([node.id])
  let parentId = node.parentId
  while (parentId !== null && !seen.has(parentId)) {
    const parent = graph.getNode(parentId)
    if (!parent) break
    seen.add(parentId)
    chain.push(parent)
    parentId = parent.parentId
  }
  return chain.reverse()
}

export function absoluteTransform(node: SceneNode, graph: NodeLookup): Matrix3x3 {
  let m = identity()
  for (const link of ancestry(node, graph)) m = multiply(m, localTransform(link))
  return m
}

function corners(width: number, height: number): number[] {
  return [0, 0, width, 0, width, height, 0, height]
}

/** The axis-aligned box of a list of flat points. */
export function pointsBox(points: readonly number[]): Rect {
  let minX = Infinity
  let minY = Infinity
  let maxX = -Infinity
  let maxY = -Infinity
  for (let k = 0; k < points.length; k += 2) {
    const x = points[k] ?? 0
    const y = points[k + 1] ?? 0
    minX = Math.min(minX, x)
    maxX = Math.max(maxX, x)
    minY = Math.min(minY, y)
    maxY = Math.max(maxY, y)
  }
  return { x: minX, y: minY, width: maxX - minX, height: maxY - minY }
}

/** The axis-aligned box around the node's four transformed corners. */
export function absoluteBounds(node: SceneNode, graph: NodeLookup): Rect {
  return pointsBox(mapPoints(absoluteTransform(node, graph), corners(node.width, node.height)))
}

function degrees(radians: number): number {
  return (radians * 180) / Math.PI
}

/** Degrees in [0, 360) taken as atan2(m[1], m[0]): a node turned 30° clockwise yields 330. */
export function absoluteRotation(node: SceneNode, graph: NodeLookup): number {
  const m = absoluteTransform(node, graph)
  return (degrees(Math.atan2(m[1] ?? 0, m[0] ?? 1)) + 360) % 360
}

export interface AbsoluteGeometry {
  x: number
  y: number
  boundX: number
  boundY: number
  width: number
  height: number
  /** Clockwise degrees, negated when the transform mirrors. */
  rotation: number
  centerX: number
  centerY: number
}

export function absoluteGeometry(node: SceneNode, graph: NodeLookup): AbsoluteGeometry {
  const m = absoluteTransform(node, graph)
  const [a = 1, b = 0, , c = 0, d = 1] = m
  const [x = 0, y = 0, centerX = 0, centerY = 0] = mapPoints(m, [0, 0, node.width / 2, node.height / 2])
  const box = pointsBox(mapPoints(m, corners(node.width, node.height)))
  const angle = degrees(Math.atan2(c, a))
  return {
    x,
    y,
    boundX: box.x,
    boundY: box.y,
    width: box.width,
    height: box.height,
    rotation: a * d - b * c < 0 ? -angle : angle,
    centerX,
    centerY,
  }
}

export interface HandlePoints {
  nw: Point
  n: Point
  ne: Point
  e: Point
  se: Point
  s: Point
  sw: Point
  w: Point
}

/** The corners and edge midpoints of `box` (in the node's own frame) in canvas coordinates. */
export function handlePoints(node: SceneNode, graph: NodeLookup, box?: Rect): HandlePoints {
  const { x, y, width: w, height: h } = box ?? { x: 0, y: 0, width: node.width, height: node.height }
  const local = [x, y, x + w / 2, y, x + w, y, x + w, y + h / 2, x + w, y + h, x + w / 2, y + h, x, y + h, x, y + h / 2]
  const p = mapPoints(absoluteTransform(node, graph), local)
  const at = (k: number): Point => ({ x: p[2 * k] ?? 0, y: p[2 * k + 1] ?? 0 })
  return { nw: at(0), n: at(1), ne: at(2), e: at(3), se: at(4), s: at(5), sw: at(6), w: at(7) }
}
