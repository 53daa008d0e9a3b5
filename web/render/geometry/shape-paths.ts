// The outline of a node's own shape: rectangles (rounded or with smoothed corners), ellipses and arcs, polygons
// and stars. Every path returned is the caller's to delete.
import type { CanvasKit, Path, PathBuilder, RRect } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { polygonPoints } from '../../model/graph/geometry/shape-points'
import { limitCornerRadii, nodeCornerRadii, smoothedRectCommands, type Box, type OutlineCommand } from './corner-radii'
import { appendCommands } from './path-commands'

export type ShapeNode = Pick<
  SceneNode,
  | 'type'
  | 'width'
  | 'height'
  | 'cornerRadius'
  | 'independentCorners'
  | 'topLeftRadius'
  | 'topRightRadius'
  | 'bottomRightRadius'
  | 'bottomLeftRadius'
  | 'cornerSmoothing'
  | 'arcData'
  | 'pointCount'
  | 'starInnerRadius'
>

function appendOutline(builder: PathBuilder, commands: readonly OutlineCommand[]): void {
  for (const command of commands) {
    if (command.op === 'arc') builder.arcToRotated(command.radius, command.radius, 0, true, false, command.x, command.y)
    else appendCommands(builder, [command])
  }
}

/** The node's box grown by `spread` (shrunk when negative) and moved by (dx, dy). */
export function nodeBox(node: Pick<SceneNode, 'width' | 'height'>, spread = 0, dx = 0, dy = 0): Box {
  return { left: dx - spread, top: dy - spread, right: dx + node.width + spread, bottom: dy + node.height + spread }
}

/** Rectangle with smoothed corners; radii grow with the spread (not below 0). Empty boxes become plain rectangles. */
export function smoothedRectPath(ck: CanvasKit, node: ShapeNode, spread = 0, dx = 0, dy = 0): Path {
  const box = nodeBox(node, spread, dx, dy)
  const builder = new ck.PathBuilder()
  const width = box.right - box.left
  const height = box.bottom - box.top
  if (!(width > 0) || !(height > 0)) {
    builder.addRect(ck.LTRBRect(box.left, box.top, box.right, box.bottom))
    return builder.detachAndDelete()
  }
  const radii = nodeCornerRadii(node).map((radius) => Math.max(0, radius + spread)) as [number, number, number, number]
  appendOutline(builder, smoothedRectCommands(box, limitCornerRadii(radii, width, height), node.cornerSmoothing))
  return builder.detachAndDelete()
}

/**
 * Writes into `out` the rounded rectangle of the node grown by `spread` (shrunk when negative; radii follow, not below
 * 0) and moved by (dx, dy).
 */
export function writeRRect(out: RRect, node: ShapeNode, spread = 0, dx = 0, dy = 0): RRect {
  const [tl, tr, br, bl] = nodeCornerRadii(node)
  out[0] = dx - spread
  out[1] = dy - spread
  out[2] = dx + node.width + spread
  out[3] = dy + node.height + spread
  out[4] = out[5] = Math.max(0, tl + spread)
  out[6] = out[7] = Math.max(0, tr + spread)
  out[8] = out[9] = Math.max(0, br + spread)
  out[10] = out[11] = Math.max(0, bl + spread)
  return out
}

export function makePolygonPath(ck: CanvasKit, node: ShapeNode): Path {
  const points = polygonPoints(node).flatMap((point) => [point.x, point.y])
  const builder = new ck.PathBuilder()
  builder.addPolygon(points, true)
  return builder.detachAndDelete()
}

/** An ellipse, a pie wedge or a ring segment by the node's arc data (angles in radians). */
export function makeEllipsePath(ck: CanvasKit, node: ShapeNode): Path {
  const builder = new ck.PathBuilder()
  const oval = ck.LTRBRect(0, 0, node.width, node.height)
  const arc = node.arcData
  if (!arc) {
    builder.addOval(oval)
    return builder.detachAndDelete()
  }
  const start = (arc.startingAngle * 180) / Math.PI
  const sweep = (arc.endingAngle * 180) / Math.PI - start
  const inner = Number.isFinite(arc.innerRadius) ? Math.min(Math.max(arc.innerRadius, 0), 1) : 0
  if (inner > 0) {
    const cx = node.width / 2
    const cy = node.height / 2
    const innerOval = ck.LTRBRect(cx - cx * inner, cy - cy * inner, cx + cx * inner, cy + cy * inner)
    if (Math.abs(sweep) >= 359.99) {
      builder.addOval(oval)
      builder.addOval(innerOval, true)
    } else {
      builder.arcToOval(oval, start, sweep, true)
      builder.arcToOval(innerOval, start + sweep, -sweep, false)
      builder.close()
    }
  } else if (Math.abs(sweep) >= 359.99) {
    builder.addOval(oval)
  } else {
    builder.moveTo(node.width / 2, node.height / 2)
    builder.arcToOval(oval, start, sweep, false)
    builder.close()
  }
  return builder.detachAndDelete()
}

/** A plain, rounded or smoothed rectangle grown by `spread` and moved by (dx, dy). */
export function makeRectPath(ck: CanvasKit, node: ShapeNode, spread = 0, dx = 0, dy = 0): Path {
  const radii = nodeCornerRadii(node)
  if (node.cornerSmoothing > 0 && radii.some((radius) => radius > 0)) return smoothedRectPath(ck, node, spread, dx, dy)
  const builder = new ck.PathBuilder()
  if (radii.some((radius) => radius > 0)) builder.addRRect(writeRRect(new Float32Array(12), node, spread, dx, dy))
  else {
    const box = nodeBox(node, spread, dx, dy)
    builder.addRect(ck.LTRBRect(box.left, box.top, box.right, box.bottom))
  }
  return builder.detachAndDelete()
}
