// What a node draws on the canvas, as scripts read it: box, strokes, geometry and outer effects,
// cut by clipping ancestors; null when nothing shows.
import type { Bounds, Rect } from '../graph/nodes/basic-types'
import { boundsToRect, emptyBounds, extendBounds, intersectBounds, unionBounds } from '../graph/geometry/bounds'
import { geometryBounds } from '../graph/geometry/commands-blob'
import { mapPoints, type Matrix3x3 } from '../graph/geometry/matrix'
import type { SceneNode } from '../graph/nodes/node-types'
import { strokeOutset } from '../graph/geometry/outsets'
import type { SceneGraph } from '../graph/tree/scene-graph'
import { absoluteTransform } from '../graph/tree/transform'

const CLIPPING_TYPES = new Set(['FRAME', 'COMPONENT', 'INSTANCE'])
const ALWAYS_CONTENT = new Set(['FRAME', 'COMPONENT', 'COMPONENT_SET', 'INSTANCE', 'SECTION'])

function mappedBox(m: Matrix3x3, x: number, y: number, width: number, height: number): Bounds {
  const bounds = emptyBounds()
  const p = mapPoints(m, [x, y, x + width, y, x + width, y + height, x, y + height])
  for (let k = 0; k < p.length; k += 2) extendBounds(bounds, p[k] ?? 0, p[k + 1] ?? 0)
  return bounds
}

function grow(b: Bounds, by: number, dx = 0, dy = 0): Bounds {
  return { minX: b.minX + dx - by, minY: b.minY + dy - by, maxX: b.maxX + dx + by, maxY: b.maxY + dy + by }
}

function hasContent(node: SceneNode): boolean {
  if (ALWAYS_CONTENT.has(node.type)) return true
  const visibleFill = node.fills.some((fill) => fill.visible)
  if (node.type === 'TEXT') return node.text !== '' && visibleFill
  return visibleFill || node.strokes.some((stroke) => stroke.visible) || node.fillGeometry.length > 0 || node.strokeGeometry.length > 0
}

function contentBox(node: SceneNode, graph: SceneGraph, seen: Set<string>): Bounds | null {
  if (seen.has(node.id)) return null
  seen.add(node.id)
  if (node.type === 'GROUP') {
    let union: Bounds | null = null
    for (const child of graph.getChildren(node.id)) {
      if (child.visible && child.opacity > 0) union = unionBounds(union, contentBox(child, graph, seen))
    }
    return union
  }
  if (!hasContent(node)) return null
  const m = absoluteTransform(node, graph)
  const box = mappedBox(m, 0, 0, node.width, node.height)
  const s = strokeOutset(node.strokes, node.strokeCap, node.vectorNetwork)
  let result = mappedBox(m, -s, -s, node.width + 2 * s, node.height + 2 * s)
  const outline = geometryBounds([...node.fillGeometry, ...node.strokeGeometry])
  if (outline) result = unionBounds(result, mappedBox(m, outline.x, outline.y, outline.width, outline.height)) ?? result
  for (const effect of node.effects) {
    if (!effect.visible) continue
    if (effect.type === 'DROP_SHADOW') {
      result = unionBounds(result, grow(box, 3 * effect.radius + effect.spread, effect.offset.x, effect.offset.y)) ?? result
    } else if (effect.type === 'LAYER_BLUR' || effect.type === 'FOREGROUND_BLUR') {
      result = grow(result, effect.radius + effect.spread)
    }
  }
  return result
}

export function absoluteRenderBounds(graph: SceneGraph, id: string): Rect | null {
  const node = graph.getNode(id)
  if (!node) return null
  let clip: Bounds | null = null
  const seen = new Set<string>()
  for (let at: SceneNode | undefined = node; at && !seen.has(at.id); at = graph.getNode(at.parentId ?? '')) {
    seen.add(at.id)
    if (!at.visible || at.opacity <= 0) return null
    if (at !== node && at.clipsContent && CLIPPING_TYPES.has(at.type)) {
      const box = mappedBox(absoluteTransform(at, graph), 0, 0, at.width, at.height)
      clip = clip ? intersectBounds(box, clip) : box
      if (!clip) return null
    }
  }
  const content = contentBox(node, graph, new Set())
  const result = content && clip ? intersectBounds(content, clip) : content
  if (!result || !(result.maxX > result.minX) || !(result.maxY > result.minY)) return null
  return boundsToRect(result)
}
