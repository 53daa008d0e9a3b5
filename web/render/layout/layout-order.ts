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

interface Visit {
  id: string
  parent: SceneNode | undefined
  expanded: boolean
}

/**
 * Ids of the auto-layout and grid frames under the root to lay out, in post-order. `measured` tells whether a
 * text measurer is installed. A tree that holds a node twice is damaged: every frame is then laid out.
 */
export function layoutOrder(graph: SceneGraph, rootId: string, measured: boolean): string[] {
  const seen = new Set<string>()
  const settled = new Set<string>()
  /** Flex frames among whose children a derived node reads its siblings' sizes. */
  const readingSiblings = new Set<string>()
  const frames: { node: SceneNode; parent: SceneNode | undefined }[] = []
  let damaged = false
  // Iterative: deep documents must not overflow the call stack.
  const stack: Visit[] = [{ id: rootId, parent: undefined, expanded: false }]
  while (stack.length > 0) {
    const { id, parent, expanded } = stack.pop()!
    const node = graph.getNode(id)
    if (!node) continue
    if (expanded) {
      if (node.layoutMode !== 'NONE' && !isImportedInstance(node)) frames.push({ node, parent })
      const placed = isFlex(node) ? graph.getChildren(id).filter(isFlowChild) : []
      if (holdsItsSize(node, measured) && placed.every((child) => settled.has(child.id))) settled.add(id)
      if (placed.some((child) => child.derivedLayout)) readingSiblings.add(id)
      continue
    }
    if (seen.has(id)) {
      damaged = true
      continue
    }
    seen.add(id)
    stack.push({ id, parent, expanded: true })
    for (let i = node.childIds.length - 1; i >= 0; i--) stack.push({ id: node.childIds[i]!, parent: node, expanded: false })
  }
  const redone = (node: SceneNode, parent: SceneNode | undefined): boolean =>
    !damaged && !!parent && isFlex(parent) && !isImportedInstance(parent) && !readingSiblings.has(parent.id) && isFlex(node) && isFlowChild(node) && settled.has(node.id)
  return frames.filter(({ node, parent }) => !redone(node, parent)).map(({ node }) => node.id)
}
