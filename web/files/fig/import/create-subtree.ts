import type { SceneNode } from '../../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../../model/graph/tree/scene-graph'
import type { NodeChange } from '../kiwi-records'
import { parentGuidOf, type ChangeEntry, type ChangeIndex } from './change-index'
import { num, rec, text } from './kiwi-values'
import { buildSceneNode, NON_NODE_TYPES, type FieldContext } from './node-fields'

/** Hugging text inside auto layout keeps growing with its content when the file laid it out so. */
function hugsText(change: NodeChange, parent: NodeChange | undefined): boolean {
  if (change.textAutoResize !== 'NONE') return false
  if (parent?.stackMode !== 'HORIZONTAL' && parent?.stackMode !== 'VERTICAL') return false
  if (!text(rec(change.textData)?.characters)) return false
  const layout = rec(rec(change.derivedTextData)?.layoutSize)
  const size = rec(change.size)
  if (!layout || !size) return false
  return Math.abs(num(layout.x, NaN) - num(size.x, NaN)) <= 0.5 && Math.abs(num(layout.y, NaN) - num(size.y, NaN)) <= 0.5
}

/** Whether a change becomes a node when a subtree is built: each GUID once, no document or variable records. */
export function makesNode(change: NodeChange | undefined, guid: string, taken: { has(guid: string): boolean }): change is NodeChange {
  return change !== undefined && !taken.has(guid) && !NON_NODE_TYPES.has(change.type ?? '')
}

/**
 * The node of a change, added as the last child of `parentNode` (or under `parentId` when the
 * parent is not a node); `finish` sees the record before the graph stores it.
 */
export function addNodeOfChange(
  graph: SceneGraph,
  change: NodeChange,
  parentChange: NodeChange | undefined,
  parentId: string,
  parentNode: SceneNode | undefined,
  context: FieldContext,
  finish?: (node: SceneNode) => void,
): SceneNode {
  const node = buildSceneNode(change, context, () => graph.generateNodeId())
  if (node.type === 'TEXT' && hugsText(change, parentChange)) node.textAutoResize = 'WIDTH_AND_HEIGHT'
  finish?.(node)
  parentNode?.childIds.push(node.id)
  return graph.registerNode(node, parentId)
}

/**
 * Walks a change's subtree in the order `createSubtree` builds it: depth first, parents before
 * children, each GUID once. `take` is offered each change that makes a node and answers whether it
 * is new (and so walked below), recording it as it wishes.
 */
export function subtreeOrder(root: ChangeEntry, take: (entry: ChangeEntry) => boolean): void {
  // An explicit stack: a file may nest far deeper than the call stack allows.
  const stack: ChangeEntry[] = [root]
  while (stack.length > 0) {
    const entry = stack.pop()!
    if (NON_NODE_TYPES.has(entry.change.type ?? '') || !take(entry)) continue
    const children = entry.children
    if (children) for (let i = children.length - 1; i >= 0; i--) stack.push(children[i]!)
  }
}

/** Creates a change and its subtree below `parentId`, depth first, each GUID once. */
export function createSubtree(
  graph: SceneGraph,
  index: ChangeIndex,
  context: FieldContext,
  guidToNodeId: Map<string, string>,
  rootGuid: string,
  parentId: string,
) {
  // Flat stacks rather than a pair per entry: this runs for every node of a document.
  const guids: string[] = [rootGuid]
  const parentIds: string[] = [parentId]
  const parentNodes: (SceneNode | undefined)[] = [graph.getNode(parentId)]
  while (guids.length > 0) {
    const guid = guids.pop()!
    const parent = parentIds.pop()!
    const parentNode = parentNodes.pop()
    const change = index.changeMap.get(guid)
    if (!makesNode(change, guid, guidToNodeId)) continue
    const parentGuid = parentGuidOf(index, guid)
    const node = addNodeOfChange(graph, change, parentGuid ? index.changeMap.get(parentGuid) : undefined, parent, parentNode, context)
    guidToNodeId.set(guid, node.id)
    const children = index.childrenOf.get(guid)
    if (!children) continue
    for (let i = children.length - 1; i >= 0; i--) {
      guids.push(children[i]!)
      parentIds.push(node.id)
      parentNodes.push(node)
    }
  }
}
