// Which node a point on the canvas (absolute coordinates) selects. Leaves are hit by their box;
// containers only through their children or their own visible paint.
import { invert, mapPoint, type Matrix3x3 } from './matrix'
import type { SceneNode } from './node-types'
import { absoluteTransform } from './transform'
import type { Point } from './basic-types'

/** What hit testing needs of a graph. */
export interface HitTestGraph {
  readonly rootId: string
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

/** Point-in-node tests for one call, with the answers that do not change during it memoised. */
class PointProbe {
  private readonly transformed = new Map<string, boolean>()
  private readonly inverses = new Map<string, Matrix3x3 | null>()

  constructor(
    private readonly graph: HitTestGraph,
    private readonly x: number,
    private readonly y: number,
  ) {}

  /** Whether the node or an ancestor is rotated or mirrored. */
  private isTransformed(node: SceneNode): boolean {
    const chain: SceneNode[] = []
    let answer = false
    for (let current: SceneNode | undefined = node; current; ) {
      const known = this.transformed.get(current.id)
      if (known !== undefined) {
        answer = known
        break
      }
      chain.push(current)
      if (current.rotation !== 0 || current.flipX || current.flipY) {
        answer = true
        break
      }
      current = current.parentId === null ? undefined : this.graph.getNode(current.parentId)
      if (current && chain.includes(current)) break
    }
    for (const link of chain) this.transformed.set(link.id, answer)
    return answer
  }

  contains(node: SceneNode): boolean {
    if (!this.isTransformed(node)) {
      const origin = this.graph.getAbsolutePosition(node.id)
      return this.x >= origin.x && this.x <= origin.x + node.width && this.y >= origin.y && this.y <= origin.y + node.height
    }
    let inverse = this.inverses.get(node.id)
    if (inverse === undefined) {
      inverse = invert(absoluteTransform(node, this.graph))
      this.inverses.set(node.id, inverse)
    }
    if (!inverse) return false
    const local = mapPoint(inverse, { x: this.x, y: this.y })
    return local.x >= 0 && local.x <= node.width && local.y >= 0 && local.y <= node.height
  }
}

function search(graph: HitTestGraph, probe: PointProbe, scopeId: string, deep: boolean): SceneNode | null {
  const scope = graph.getNode(scopeId)
  if (!scope || (scope.clipsContent && !probe.contains(scope))) return null
  for (let k = scope.childIds.length - 1; k >= 0; k--) {
    const child = graph.getNode(scope.childIds[k] as string)
    if (isSkipped(child)) continue
    if (CLOSED_CONTAINERS.has(child.type) && !deep) {
      if (probe.contains(child) && (search(graph, probe, child.id, deep) || hasPaint(child))) return child
    } else if (child.type === 'GROUP') {
      if (probe.contains(child)) return deep ? (search(graph, probe, child.id, deep) ?? child) : child
    } else if (HIT_CONTAINERS.has(child.type)) {
      const found = search(graph, probe, child.id, deep)
      if (found) return child.locked ? child : found
      if (probe.contains(child) && hasPaint(child)) return child
    } else if (probe.contains(child)) {
      return child
    }
  }
  return null
}

/** The node a click selects; component and instance contents stay closed. */
export function hitTest(graph: HitTestGraph, x: number, y: number, scopeId = graph.rootId): SceneNode | null {
  return search(graph, new PointProbe(graph, x, y), scopeId, false)
}

/** The deepest node under the point, with components, instances and groups opened. */
export function hitTestDeep(graph: HitTestGraph, x: number, y: number, scopeId = graph.rootId): SceneNode | null {
  return search(graph, new PointProbe(graph, x, y), scopeId, true)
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
