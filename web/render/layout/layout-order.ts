// The frames that laying out a whole subtree runs, children before parents. A flex frame placed in the flow of a flex
// parent is laid out again inside its parent's run, which rewrites every box the frame's own run wrote; that own run
// can only matter through sizes it writes and a later run reads back. When every node the frame places already
// holds sizes the engine returns unchanged, and no sibling reads the frame's own size (a derived text does), the run
// cannot change anything that follows and is left out.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { isFlowChild, isImported, type Axis } from './layout-fields'

const isFlex = (node: SceneNode): boolean => node.layoutMode === 'HORIZONTAL' || node.layoutMode === 'VERTICAL'
const isImportedInstance = (node: SceneNode): boolean => node.type === 'INSTANCE' && isImported(node)

const fround = Math.fround

/**
 * A size the engine gives back as it was set: it keeps 32-bit floats, and only its limits and, for a flex frame,
 * its padding change a size it is given.
 */
function engineKeeps(node: SceneNode, axis: Axis): boolean {
  const size = node[axis]
  const [min, max, start, end] =
    axis === 'width' ? [node.minWidth, node.maxWidth, node.paddingLeft, node.paddingRight] : [node.minHeight, node.maxHeight, node.paddingTop, node.paddingBottom]
  if (!Number.isFinite(size) || size < 0 || (min !== null && size < min) || (max !== null && size > max)) return false
  return !isFlex(node) || fround(size) >= fround(Math.max(0, fround(start)) + Math.max(0, fround(end)))
}

/**
 * Whether a run that places this node reads nothing of it that a run writes differently: no imported or grid
 * rules, and either sizes the engine keeps or a measured text whose size the engine asks the measurer for.
 */
function holdsItsSize(node: SceneNode, measured: boolean): boolean {
  if (isImported(node) || node.derivedLayout || node.layoutMode === 'GRID') return false
  if (node.type === 'TEXT' && node.textAutoResize === 'WIDTH_AND_HEIGHT') return measured
  if (node.type === 'TEXT' && node.textAutoResize === 'HEIGHT') return false
  return engineKeeps(node, 'width') && engineKeeps(node, 'height')
}

interface Frame {
  node: SceneNode
  /** The flex parent, not an instance, that places this settled flex frame: its run lays the frame out again. */
  redoneBy: SceneNode | undefined
}

/** Whether a derived node among the frame's placed children reads its siblings' sizes. */
function readsSiblings(graph: SceneGraph, frame: SceneNode): boolean {
  return graph.getChildren(frame.id).some((child) => isFlowChild(child) && !!child.derivedLayout)
}

/**
 * Ids of the auto-layout and grid frames under the root to lay out, in post-order. `measured` tells whether a
 * text measurer is installed. A tree that holds a node twice is damaged: every frame is then laid out.
 */
export function layoutOrder(graph: SceneGraph, rootId: string, measured: boolean): string[] {
  const root = graph.getNode(rootId)
  if (!root) return []
  const seen = new Set<string>([rootId])
  const frames: Frame[] = []
  let damaged = false
  // Iterative, each node read once: deep documents must not overflow the call stack. Per open node, the index of
  // its next child and whether it is settled so far. Whether a node is settled is worked out only where it
  // decides something: a flex frame its flex parent places, and what such a frame places while it still holds.
  const path: SceneNode[] = [root]
  const next: number[] = [0]
  const holds: boolean[] = [false]
  while (path.length > 0) {
    const top = path.length - 1
    const node = path[top]!
    const index = next[top]!
    if (index < node.childIds.length) {
      next[top] = index + 1
      const id = node.childIds[index]!
      const child = graph.getNode(id)
      if (!child) continue
      if (seen.has(id)) {
        damaged = true
        continue
      }
      seen.add(id)
      const asked = isFlex(node) && isFlowChild(child) && (holds[top]! || (isFlex(child) && !isImportedInstance(node)))
      path.push(child)
      next.push(0)
      holds.push(asked && holdsItsSize(child, measured))
      continue
    }
    const settled = holds[top]!
    path.pop()
    next.pop()
    holds.pop()
    const parent = path[top - 1]
    const placed = parent !== undefined && isFlex(parent) && isFlowChild(node)
    const redone = placed && settled && isFlex(node) && !isImportedInstance(parent)
    if (node.layoutMode !== 'NONE' && !isImportedInstance(node)) frames.push({ node, redoneBy: redone ? parent : undefined })
    if (placed && !settled) holds[top - 1] = false
  }
  if (damaged) return frames.map(({ node }) => node.id)
  const reading = new Map<SceneNode, boolean>()
  const runs = ({ redoneBy }: Frame): boolean => {
    if (!redoneBy) return true
    let reads = reading.get(redoneBy)
    if (reads === undefined) reading.set(redoneBy, (reads = readsSiblings(graph, redoneBy)))
    return reads
  }
  return frames.filter(runs).map(({ node }) => node.id)
}
