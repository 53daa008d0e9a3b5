// Which node a point on the canvas (absolute coordinates) selects. Leaves are hit by their box;
// containers only through their children or their own visible paint.
import type { Bounds, Point } from '../nodes/basic-types'
import { invert, mapPoint, mapPoints, type Matrix3x3 } from '../geometry/matrix'
import type { SceneNode } from '../nodes/node-types'
import { absoluteTransform, pointsBox } from './transform'

/** What hit testing needs of a graph. */
export interface HitTestGraph {
  readonly rootId: string
  /** Raised whenever a node may have moved; placements memoised before it are dropped. */
  readonly geometryVersion: number
  getNode(id: string): SceneNode | undefined
  getAbsolutePosition(id: string): Point
}

const HIT_CONTAINERS = new Set(['CANVAS', 'FRAME', 'GROUP', 'SECTION', 'COMPONENT', 'COMPONENT_SET', 'INSTANCE'])
/** Their contents open only in a deep search. */
const CLOSED_CONTAINERS = new Set(['COMPONENT', 'INSTANCE'])

function hasPaint(node: SceneNode): boolean {
  return node.fills.some((fill) => fill.visible) || node.strokes.some((stroke) => stroke.visible)
}

function isSkipped(node: SceneNode | undefined): node is undefined {
  return !node || node.internalOnly || !node.visible
}

/** Where a node lies on the canvas: its box, and the inverse transform when it or an ancestor turns or mirrors. */
interface Placement {
  box: Bounds
  transformed: boolean
  inverse: Matrix3x3 | null
}

/**
 * Placements and subtree boxes of one graph, kept until a node may have moved. A subtree whose box
 * misses the point cannot hold a hit, so most of a large page is never visited.
 */
class HitIndex {
  private readonly placements = new Map<string, Placement>()
  private readonly subtreeBoxes = new Map<string, Bounds>()

  constructor(
    private readonly graph: HitTestGraph,
    readonly version: number,
  ) {}

  /** `parent`: the placement of the node's parent, when known. */
  private place(node: SceneNode, parent: Placement | undefined): Placement {
    const transformed = !!parent?.transformed || node.rotation !== 0 || node.flipX || node.flipY
    if (!transformed) {
      // With nothing turned or mirrored above, the transforms' product is the parent's position plus
      // the node's own, added in the same order: no walk up the ancestors for every node of a page.
      const { x, y } = parent ? { x: parent.box.minX + node.x, y: parent.box.minY + node.y } : this.graph.getAbsolutePosition(node.id)
      return { box: { minX: x, minY: y, maxX: x + node.width, maxY: y + node.height }, transformed, inverse: null }
    }
    const m = absoluteTransform(node, this.graph)
    const rect = pointsBox(mapPoints(m, [0, 0, node.width, 0, node.width, node.height, 0, node.height]))
    const box = { minX: rect.x, minY: rect.y, maxX: rect.x + rect.width, maxY: rect.y + rect.height }
    return { box, transformed, inverse: invert(m) }
  }

  placement(node: SceneNode): Placement {
    const known = this.placements.get(node.id)
    if (known) return known
    // Place the unplaced ancestors first, from the top down: each inherits whether its parent turns.
    const chain: SceneNode[] = []
    let placement: Placement | undefined
    for (let current: SceneNode | undefined = node; current && !chain.includes(current); ) {
      placement = this.placements.get(current.id)
      if (placement) break
      chain.push(current)
      current = current.parentId === null ? undefined : this.graph.getNode(current.parentId)
    }
    for (let k = chain.length - 1; k >= 0; k--) {
      const link = chain[k] as SceneNode
      placement = this.place(link, placement)
      this.placements.set(link.id, placement)
    }
    return placement as Placement
  }

  contains(node: SceneNode, x: number, y: number): boolean {
    const { box, transformed, inverse } = this.placement(node)
    if (!transformed) return x >= box.minX && x <= box.maxX && y >= box.minY && y <= box.maxY
    if (!inverse) return false
    const local = mapPoint(inverse, { x, y })
    return local.x >= 0 && local.x <= node.width && local.y >= 0 && local.y <= node.height
  }

  /**
   * The box around a node and everything below it that a search can find: a node that clips its
   * content holds no hit outside its own box, so its subtree is not walked (a page of clipping frames
   * is placed frame by frame, not node by node).
   */
  subtreeBox(node: SceneNode, path: Set<string> = new Set()): Bounds {
    const known = this.subtreeBoxes.get(node.id)
    if (known) return known
    const own = this.placement(node).box
    if (node.clipsContent) {
      this.subtreeBoxes.set(node.id, own)
      return own
    }
    const box = { ...own }
    path.add(node.id)
    for (const childId of node.childIds) {
      const child = this.graph.getNode(childId)
      if (!child || path.has(childId)) continue
      const inner = this.subtreeBox(child, path)
      box.minX = Math.min(box.minX, inner.minX)
      box.minY = Math.min(box.minY, inner.minY)
      box.maxX = Math.max(box.maxX, inner.maxX)
      box.maxY = Math.max(box.maxY, inner.maxY)
    }
    path.delete(node.id)
    this.subtreeBoxes.set(node.id, box)
    return box
  }

  /** False only when no node of the subtree can contain the point. */
  mayHold(node: SceneNode, x: number, y: number): boolean {
    const box = this.subtreeBox(node)
    return x >= box.minX && x <= box.maxX && y >= box.minY && y <= box.maxY
  }
}

const indexes = new WeakMap<HitTestGraph, HitIndex>()

function indexOf(graph: HitTestGraph): HitIndex {
  let index = indexes.get(graph)
  if (!index || index.version !== graph.geometryVersion) {
    index = new HitIndex(graph, graph.geometryVersion)
    indexes.set(graph, index)
  }
  return index
}

function search(graph: HitTestGraph, index: HitIndex, scope: SceneNode, x: number, y: number, deep: boolean): SceneNode | null {
  if (scope.clipsContent && !index.contains(scope, x, y)) return null
  for (let k = scope.childIds.length - 1; k >= 0; k--) {
    const child = graph.getNode(scope.childIds[k] as string)
    if (isSkipped(child) || !index.mayHold(child, x, y)) continue
    const inside = index.contains(child, x, y)
    if (CLOSED_CONTAINERS.has(child.type) && !deep) {
      if (inside && (hasPaint(child) || search(graph, index, child, x, y, deep))) return child
    } else if (child.type === 'GROUP') {
      if (inside) return deep ? (search(graph, index, child, x, y, deep) ?? child) : child
    } else if (HIT_CONTAINERS.has(child.type)) {
      const found = search(graph, index, child, x, y, deep)
      if (found) return child.locked ? child : found
      if (inside && hasPaint(child)) return child
    } else if (inside) {
      return child
    }
  }
  return null
}

function searchScope(graph: HitTestGraph, x: number, y: number, scopeId: string, deep: boolean): SceneNode | null {
  const scope = graph.getNode(scopeId)
  return scope ? search(graph, indexOf(graph), scope, x, y, deep) : null
}

/** The node a click selects; component and instance contents stay closed. */
export function hitTest(graph: HitTestGraph, x: number, y: number, scopeId = graph.rootId): SceneNode | null {
  return searchScope(graph, x, y, scopeId, false)
}

/** The deepest node under the point, with components, instances and groups opened. */
export function hitTestDeep(graph: HitTestGraph, x: number, y: number, scopeId = graph.rootId): SceneNode | null {
  return searchScope(graph, x, y, scopeId, true)
}

/**
 * The deepest container under the point for a drop while dragging: at each level the last child
 * container whose unrotated box holds the point, excluded subtrees skipped. Never the scope itself.
 */
export function hitTestFrame(
  graph: HitTestGraph,
  x: number,
  y: number,
  excludeIds: ReadonlySet<string>,
  scopeId = graph.rootId,
): SceneNode | null {
  let scope = graph.getNode(scopeId)
  if (!scope) return null
  // Rotation is ignored here: the boxes are placed by the sums of x and y down from the top.
  let offsetX = 0
  let offsetY = 0
  const seen = new Set<string>()
  for (let link: SceneNode | undefined = scope; link && !seen.has(link.id); ) {
    seen.add(link.id)
    offsetX += link.x
    offsetY += link.y
    link = link.parentId === null ? undefined : graph.getNode(link.parentId)
  }
  let result: SceneNode | null = null
  const visited = new Set<string>()
  while (scope && !visited.has(scope.id)) {
    visited.add(scope.id)
    let pick: SceneNode | null = null
    for (const id of scope.childIds) {
      const child = graph.getNode(id)
      if (isSkipped(child) || excludeIds.has(id) || !HIT_CONTAINERS.has(child.type)) continue
      const left = offsetX + child.x
      const top = offsetY + child.y
      if (x >= left && x <= left + child.width && y >= top && y <= top + child.height) pick = child
    }
    if (!pick) break
    result = pick
    offsetX += pick.x
    offsetY += pick.y
    scope = pick
  }
  return result
}
