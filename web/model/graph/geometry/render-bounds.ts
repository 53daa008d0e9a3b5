// What nodes draw, in canvas coordinates: the box, stroke and effect outsets, outline geometry and
// text decorations, cut by clipping frames.
import type { Bounds, Point, Rect } from '../nodes/basic-types'
import { boundsToRect, emptyBounds, extendBounds, extendBoundsByRect, intersectBounds, unionBounds } from './bounds'
import { geometryBounds } from './commands-blob'
import { mapPoints } from './matrix'
import type { SceneNode } from '../nodes/node-types'
import { effectOutsets, strokeOutset } from './outsets'
import { absoluteBounds, absoluteTransform, type NodeLookup } from '../tree/transform'

/** The box around each node's absolute position and size, rotation ignored; zero for none. */
export function nodesLayoutBounds(nodes: readonly SceneNode[], absolutePosition: (id: string) => Point): Rect {
  const bounds = emptyBounds()
  for (const node of nodes) {
    const { x, y } = absolutePosition(node.id)
    extendBoundsByRect(bounds, { x, y, width: node.width, height: node.height })
  }
  return boundsToRect(bounds)
}

function extendByMapped(bounds: Bounds, m: number[], rect: Rect): void {
  const { x, y, width, height } = rect
  const p = mapPoints(m, [x, y, x + width, y, x + width, y + height, x, y + height])
  for (let k = 0; k < p.length; k += 2) extendBounds(bounds, p[k] ?? 0, p[k + 1] ?? 0)
}

/** Everything the node itself draws. */
export function nodeRenderBounds(node: SceneNode, graph: NodeLookup): Bounds {
  const m = absoluteTransform(node, graph)
  const bounds = emptyBounds()
  extendByMapped(bounds, m, { x: 0, y: 0, width: node.width, height: node.height })
  const stroke = strokeOutset(node.strokes ?? [], node.strokeCap, node.vectorNetwork)
  const effects = effectOutsets(node.effects ?? [])
  bounds.minX -= stroke + effects.left
  bounds.maxX += stroke + effects.right
  bounds.minY -= stroke + effects.top
  bounds.maxY += stroke + effects.bottom
  const strokesOutside = (node.strokes ?? []).some((s) => s.visible && s.align !== 'INSIDE')
  const paths = [...(node.fillGeometry ?? []), ...(strokesOutside ? (node.strokeGeometry ?? []) : [])]
  const outline = paths.length > 0 ? geometryBounds(paths) : null
  if (outline) extendByMapped(bounds, m, outline)
  if (node.type === 'TEXT' && node.textDecoration && node.textDecoration !== 'NONE') {
    const size = node.fontSize ?? 14
    bounds.maxY +=
      (node.textUnderlineOffset ?? size * 0.18) + (node.textDecorationThickness ?? Math.max(1, size / 16)) + size * 0.35
  }
  return bounds
}

const CLIPPING_TYPES = new Set(['FRAME', 'COMPONENT', 'INSTANCE'])

function rectBounds(rect: Rect): Bounds {
  return { minX: rect.x, minY: rect.y, maxX: rect.x + rect.width, maxY: rect.y + rect.height }
}

/** What one node and its visible descendants draw under an inherited clip box. */
function subtreeBounds(rootId: string, graph: NodeLookup): Bounds | null {
  let result: Bounds | null = null
  const stack: { id: string; clip: Bounds | null }[] = [{ id: rootId, clip: null }]
  const visited = new Set<string>()
  while (stack.length > 0) {
    const { id, clip } = stack.pop() as { id: string; clip: Bounds | null }
    const node = graph.getNode(id)
    if (!node || !node.visible || visited.has(id)) continue
    visited.add(id)
    const own = nodeRenderBounds(node, graph)
    result = unionBounds(result, clip ? intersectBounds(own, clip) : own)
    let childClip = clip
    if (node.clipsContent && CLIPPING_TYPES.has(node.type)) {
      const box = rectBounds(absoluteBounds(node, graph))
      childClip = clip ? intersectBounds(box, clip) : box
      if (!childClip) continue
    }
    for (let k = node.childIds.length - 1; k >= 0; k--) stack.push({ id: node.childIds[k] as string, clip: childClip })
  }
  return result
}

/** Everything the nodes and their visible descendants draw, clipping frames applied; null when nothing. */
export function renderBounds(ids: readonly string[], graph: NodeLookup): Bounds | null {
  let result: Bounds | null = null
  for (const id of ids) result = unionBounds(result, subtreeBounds(id, graph))
  return result
}
