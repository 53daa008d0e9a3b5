// Scene chunks: the units the tiled scene records and looks up by area. A chunk is a node alone ("self") or a node
// with all its descendants ("subtree"), with what it needs to draw in world space on its own.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { identity, type Matrix3x3 } from '../../model/graph/geometry/matrix'
import { absoluteBounds, absoluteTransform } from '../../model/graph/tree/transform'

export type ChunkKind = 'self' | 'subtree'

export interface ChunkContext {
  /** The parent's absolute transform; identity at the page. */
  parentTransform: Matrix3x3
  /** Ancestors that clip their content, outermost first. */
  ancestorClipIds: string[]
}

export interface Bounds {
  minX: number
  minY: number
  maxX: number
  maxY: number
}

export interface SceneChunk extends Bounds {
  id: string
  nodeId: string
  kind: ChunkKind
  context: ChunkContext
  interruptible: boolean
  painterOrder: number
  nodeCount: number
  estimatedCost: number
}

export const SPLIT_THRESHOLD = 32
const CLIPPING_TYPES = new Set(['FRAME', 'COMPONENT', 'INSTANCE'])
const BLURS = new Set(['LAYER_BLUR', 'FOREGROUND_BLUR', 'BACKGROUND_BLUR'])

export function isVisibleNode(node: SceneNode | undefined): node is SceneNode {
  return !!node && node.visible && !node.internalOnly
}

export function clipsChildren(node: SceneNode): boolean {
  return CLIPPING_TYPES.has(node.type) && node.clipsContent
}

/** Whether the node composites as one layer, so that its subtree cannot be drawn in pieces. */
export function isAtomic(node: SceneNode, graph: SceneGraph): boolean {
  if (node.opacity < 1) return true
  if (node.blendMode !== 'NORMAL' && node.blendMode !== 'PASS_THROUGH') return true
  if (node.effects.some((effect) => effect.visible && BLURS.has(effect.type))) return true
  return node.childIds.some((id) => graph.getNode(id)?.isMask === true)
}

function visibleEffectCount(node: SceneNode): number {
  return node.effects.filter((effect) => effect.visible).length
}

/** How far strokes and effects reach past the node's box. */
function visualOutset(node: SceneNode): number {
  let outset = 0
  for (const stroke of node.strokes) if (stroke.visible) outset = Math.max(outset, stroke.align === 'INSIDE' ? 0 : stroke.weight)
  for (const effect of node.effects) {
    if (!effect.visible || effect.type === 'INNER_SHADOW') continue
    const reach = effect.radius + Math.max(0, effect.spread) + Math.max(Math.abs(effect.offset.x), Math.abs(effect.offset.y))
    outset = Math.max(outset, reach)
  }
  return outset
}

/** The node's own drawn area in world space, or null when it has none to speak of. */
export function visualBounds(node: SceneNode, graph: SceneGraph): Bounds | null {
  const box = absoluteBounds(node, graph)
  if (![box.x, box.y, box.width, box.height].every(Number.isFinite)) return null
  const outset = visualOutset(node) + 1
  return { minX: box.x - outset, minY: box.y - outset, maxX: box.x + box.width + outset, maxY: box.y + box.height + outset }
}

export function unionBounds(a: Bounds | null, b: Bounds | null): Bounds | null {
  if (!a) return b
  if (!b) return a
  return { minX: Math.min(a.minX, b.minX), minY: Math.min(a.minY, b.minY), maxX: Math.max(a.maxX, b.maxX), maxY: Math.max(a.maxY, b.maxY) }
}

export function overlaps(a: Bounds, b: Bounds): boolean {
  return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY
}

/** Whether `test` holds for one of the node's visible descendants (a hidden node's subtree is passed over). */
export function someVisibleDescendant(node: SceneNode, graph: SceneGraph, test: (descendant: SceneNode) => boolean): boolean {
  const stack = [...node.childIds]
  while (stack.length > 0) {
    const child = graph.getNode(stack.pop()!)
    if (!isVisibleNode(child)) continue
    if (test(child)) return true
    stack.push(...child.childIds)
  }
  return false
}

/** Bounds of the node and its visible descendants, and the ids of those descendants. */
export function subtreeContent(node: SceneNode, graph: SceneGraph): { bounds: Bounds | null; descendants: string[] } {
  let bounds = visualBounds(node, graph)
  const descendants: string[] = []
  someVisibleDescendant(node, graph, (child) => {
    descendants.push(child.id)
    bounds = unionBounds(bounds, visualBounds(child, graph))
    return false
  })
  return { bounds, descendants }
}

export function chunkContext(node: SceneNode, graph: SceneGraph, pageId: string): ChunkContext {
  const ancestorClipIds: string[] = []
  const parent = node.parentId && node.parentId !== pageId ? graph.getNode(node.parentId) : undefined
  for (let id = node.parentId; id && id !== pageId; ) {
    const ancestor = graph.getNode(id)
    if (!ancestor) break
    if (clipsChildren(ancestor)) ancestorClipIds.unshift(id)
    id = ancestor.parentId
  }
  return { parentTransform: parent ? absoluteTransform(parent, graph) : identity(), ancestorClipIds }
}

export function chunkCost(node: SceneNode, nodeCount: number): number {
  return nodeCount + 8 * visibleEffectCount(node)
}
