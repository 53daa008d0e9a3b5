// Outline paths of nodes in their own space (for boolean operations, Flatten and Outline stroke): shapes with
// their stroke outlines, containers with their children placed by their matrices, and boolean results.
import type { CanvasKit, Path, PathBuilder, PathOp } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { localTransform } from '../../model/graph/tree/transform'
import type { NodePathCache } from './node-path-cache'
import { makeNodeShapePath } from './node-shape-path'

export interface OutlineContext {
  ck: CanvasKit
  paths: NodePathCache
  /** Glyph outlines of a text node, or null when they are not available. */
  glyphOutline?(node: SceneNode): Path | null
}

const CONTAINERS = new Set(['GROUP', 'FRAME', 'COMPONENT', 'INSTANCE'])
const NEVER = new Set(['SECTION', 'COMPONENT_SET'])

const visibleChildren = (node: SceneNode, graph: SceneGraph) => graph.getChildren(node.id).filter((child) => child.visible)
const hasImageFill = (node: SceneNode) => node.fills.some((fill) => fill.visible && fill.type === 'IMAGE')
const visibleStrokes = (node: SceneNode) => node.strokes.filter((stroke) => stroke.visible && stroke.weight > 0)

function transformed(ck: CanvasKit, path: Path, matrix: number[]): Path {
  const builder = new ck.PathBuilder(path)
  builder.transform(matrix)
  return builder.detachAndDelete()
}

/** Adds `path` to `into` and deletes it. */
function absorb(into: PathBuilder, path: Path): void {
  into.addPath(path)
  path.delete()
}

function strokeOutlines(ctx: OutlineContext, node: SceneNode, shape: Path): Path[] {
  return visibleStrokes(node).flatMap((stroke) => {
    const outline = shape.makeStroked({ width: stroke.weight, join: ctx.ck.StrokeJoin.Miter, cap: ctx.ck.StrokeCap.Butt })
    return outline ? [outline] : []
  })
}

function ownShape(ctx: OutlineContext, node: SceneNode): Path | null {
  if (node.type === 'TEXT') return ctx.glyphOutline?.(node) ?? null
  return makeNodeShapePath(ctx.ck, ctx.paths, node)
}

export function canOutlineNode(node: SceneNode, graph: SceneGraph, ctx?: Partial<OutlineContext>): boolean {
  if (NEVER.has(node.type) || hasImageFill(node)) return false
  if (node.type === 'TEXT') {
    const outline = ctx?.glyphOutline?.(node)
    outline?.delete()
    return !!outline
  }
  if (CONTAINERS.has(node.type)) return visibleChildren(node, graph).every((child) => canOutlineNode(child, graph, ctx))
  return true
}

export function hasOutlineStroke(node: SceneNode, graph: SceneGraph): boolean {
  if (visibleStrokes(node).length > 0) return true
  return CONTAINERS.has(node.type) && visibleChildren(node, graph).some((child) => hasOutlineStroke(child, graph))
}

const OPS: Record<string, keyof CanvasKit['PathOp']> = { UNION: 'Union', SUBTRACT: 'Difference', INTERSECT: 'Intersect', EXCLUDE: 'XOR' }

/** The combined outline of a boolean's visible children, left to right; null when none contributes or an operation fails. */
export function booleanResultPath(ctx: OutlineContext, node: SceneNode, graph: SceneGraph): Path | null {
  const op = ctx.ck.PathOp[OPS[node.booleanOperation ?? 'UNION'] ?? 'Union'] as PathOp
  let result: Path | null = null
  for (const child of visibleChildren(node, graph)) {
    const outline = outlineNodePath(ctx, child, graph)
    if (!outline) continue
    const placed = transformed(ctx.ck, outline, localTransform(child))
    outline.delete()
    if (!result) {
      result = placed
      continue
    }
    const combined = ctx.ck.Path.MakeFromOp(result, placed, op)
    result.delete()
    placed.delete()
    if (!combined) return null
    result = combined
  }
  return result
}

/** The node's outline in its own space, or null when it cannot be outlined; the caller deletes it. */
export function outlineNodePath(ctx: OutlineContext, node: SceneNode, graph: SceneGraph): Path | null {
  const ck = ctx.ck
  if (NEVER.has(node.type) || hasImageFill(node)) return null
  if (node.type === 'BOOLEAN_OPERATION') return booleanResultPath(ctx, node, graph)
  if (node.type === 'LINE') {
    const builder = new ck.PathBuilder()
    builder.moveTo(0, 0)
    builder.lineTo(node.width, node.height)
    const line = builder.detachAndDelete()
    const outline = line.makeStroked({ width: visibleStrokes(node)[0]?.weight ?? 1 })
    line.delete()
    return outline
  }
  const builder = new ck.PathBuilder()
  const shape = ownShape(ctx, node)
  if (!shape && node.type === 'TEXT') {
    builder.delete()
    return null
  }
  if (shape) {
    const filled = !CONTAINERS.has(node.type) || node.fills.some((fill) => fill.visible)
    for (const outline of strokeOutlines(ctx, node, shape)) absorb(builder, outline)
    if (filled) builder.addPath(shape)
    shape.delete()
  }
  if (CONTAINERS.has(node.type)) {
    for (const child of visibleChildren(node, graph)) {
      const outline = outlineNodePath(ctx, child, graph)
      if (!outline) {
        builder.delete()
        return null
      }
      absorb(builder, transformed(ck, outline, localTransform(child)))
      outline.delete()
    }
  }
  return builder.detachAndDelete()
}

/** Only the stroke outlines of the node (and of a container's children); null when there are none or it cannot be outlined. */
export function strokeOutlinePath(ctx: OutlineContext, node: SceneNode, graph: SceneGraph): Path | null {
  if (!canOutlineNode(node, graph, ctx)) return null
  const builder = new ctx.ck.PathBuilder()
  const shape = node.type === 'TEXT' ? ctx.glyphOutline?.(node) : makeNodeShapePath(ctx.ck, ctx.paths, node)
  if (shape) {
    for (const outline of strokeOutlines(ctx, node, shape)) absorb(builder, outline)
    shape.delete()
  }
  if (CONTAINERS.has(node.type)) {
    for (const child of visibleChildren(node, graph)) {
      const outline = strokeOutlinePath(ctx, child, graph)
      if (outline) {
        absorb(builder, transformed(ctx.ck, outline, localTransform(child)))
        outline.delete()
      }
    }
  }
  if (builder.isEmpty()) {
    builder.delete()
    return null
  }
  return builder.detachAndDelete()
}
