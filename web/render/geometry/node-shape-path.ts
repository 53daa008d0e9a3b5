// The closed outline of a node's own shape, for clipping, shadows, hit shapes and outlines.
import type { CanvasKit, Path } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { NodePathCache } from './node-path-cache'
import { makeEllipsePath, makePolygonPath, makeRectPath } from './shape-paths'

function merged(ck: CanvasKit, paths: readonly Path[]): Path {
  const builder = new ck.PathBuilder()
  if (paths[0]) builder.setFillType(paths[0].getFillType())
  for (const path of paths) builder.addPath(path)
  return builder.detachAndDelete()
}

/** The path grown by `spread` (united with its round-joined outline) or shrunk (that outline cut away). */
export function spreadPath(ck: CanvasKit, path: Path, spread: number): Path | null {
  if (spread === 0) return path.copy()
  const outline = path.makeStroked({ width: 2 * Math.abs(spread), join: ck.StrokeJoin.Round, cap: ck.StrokeCap.Round })
  if (!outline) return null
  try {
    return ck.Path.MakeFromOp(path, outline, spread > 0 ? ck.PathOp.Union : ck.PathOp.Difference)
  } finally {
    outline.delete()
  }
}

export function offsetPath(ck: CanvasKit, path: Path, dx: number, dy: number): Path {
  if (dx === 0 && dy === 0) return path
  const builder = new ck.PathBuilder(path)
  path.delete()
  builder.offset(dx, dy)
  return builder.detachAndDelete()
}

/** The shape before any spread: vector fill geometry or network, an arc, a polygon or the (rounded) box. */
function baseShape(ck: CanvasKit, paths: NodePathCache, node: SceneNode): Path {
  if (node.type === 'VECTOR') {
    const vector = paths.fillGeometry(node) ?? paths.vectorPaths(node)
    return merged(ck, vector ?? [])
  }
  if (node.type === 'ELLIPSE') return makeEllipsePath(ck, node)
  if (node.type === 'POLYGON' || node.type === 'STAR') return makePolygonPath(ck, node)
  if (node.type === 'LINE') {
    const builder = new ck.PathBuilder()
    builder.moveTo(0, 0)
    builder.lineTo(node.width, node.height)
    return builder.detachAndDelete()
  }
  return makeRectPath(ck, node)
}

/** The node's shape grown by `spread` and moved by (dx, dy), or null when growing fails; the caller deletes it. */
export function makeNodeShapePath(ck: CanvasKit, paths: NodePathCache, node: SceneNode, spread = 0, dx = 0, dy = 0): Path | null {
  const isBox = !['VECTOR', 'ELLIPSE', 'POLYGON', 'STAR', 'LINE'].includes(node.type)
  if (isBox) return makeRectPath(ck, node, spread, dx, dy)
  const base = baseShape(ck, paths, node)
  if (spread === 0) return offsetPath(ck, base, dx, dy)
  const grown = spreadPath(ck, base, spread)
  base.delete()
  return grown && offsetPath(ck, grown, dx, dy)
}
