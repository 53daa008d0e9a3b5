// Rules the structure operations share: where a list of nodes sits, and how to take a step back.
import type { Point } from '../../graph/nodes/basic-types'
import type { SceneNode } from '../../graph/nodes/node-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { EditorContext } from '../editor-context'

export type StructureContext = Pick<
  EditorContext,
  'graph' | 'undo' | 'state' | 'setSelectedIds' | 'runLayoutForNode' | 'layoutNodeIn' | 'requestRender'
>

/** Empty, the root or the current page: new containers there are placed in page coordinates. */
export function isTopLevel(ctx: Pick<EditorContext, 'graph' | 'state'>, parentId: string | null | undefined): boolean {
  return !parentId || parentId === ctx.graph.rootId || parentId === ctx.state.currentPageId
}

/** The nodes whose parent is not itself in the list. */
export function topLevelNodes(nodes: readonly SceneNode[]): SceneNode[] {
  const ids = new Set(nodes.map((node) => node.id))
  return nodes.filter((node) => node.parentId === null || !ids.has(node.parentId))
}

/** The parent all the nodes share (the current page for a node without one); null when they differ. */
export function commonParentId(ctx: Pick<EditorContext, 'state'>, nodes: readonly SceneNode[]): string | null {
  const parentOf = (node: SceneNode) => node.parentId ?? ctx.state.currentPageId
  const [first] = nodes
  if (!first) return null
  const parentId = parentOf(first)
  return nodes.every((node) => parentOf(node) === parentId) ? parentId : null
}

/** The parent's absolute position, taken as (0, 0) for a top-level parent. */
export function parentOrigin(ctx: Pick<EditorContext, 'graph' | 'state'>, parentId: string): Point {
  return isTopLevel(ctx, parentId) ? { x: 0, y: 0 } : ctx.graph.getAbsolutePosition(parentId)
}

/** The stored records of the listed nodes that exist, in list order (callers may hold copies). */
export function liveNodes(graph: SceneGraph, nodes: readonly SceneNode[]): SceneNode[] {
  return nodes.flatMap((node) => graph.getNode(node.id) ?? [])
}

/** Each node's index among the parent's children. */
export function indicesIn(parent: SceneNode, ids: readonly string[]): { id: string; index: number }[] {
  return ids.map((id) => ({ id, index: parent.childIds.indexOf(id) }))
}

/** The nodes in their stacking order in the parent, bottom first. */
export function inStackingOrder(parent: SceneNode, ids: readonly string[]): string[] {
  return [...ids].sort((a, b) => parent.childIds.indexOf(a) - parent.childIds.indexOf(b))
}

export function positionsOf(graph: SceneGraph, ids: readonly string[]): Map<string, Point> {
  const positions = new Map<string, Point>()
  for (const id of ids) {
    const node = graph.getNode(id)
    if (node) positions.set(id, { x: node.x, y: node.y })
  }
  return positions
}

export function writePositions(graph: SceneGraph, positions: ReadonlyMap<string, Point>): void {
  for (const [id, point] of positions) graph.updateNode(id, { x: point.x, y: point.y })
}

/** Restores a remembered selection, keeping only the ids that still exist. */
export function restoreSelection(ctx: StructureContext, graph: SceneGraph, ids: readonly string[]): void {
  ctx.setSelectedIds(new Set(ids.filter((id) => graph.getNode(id))))
}

/** "BOOLEAN_OPERATION" → "Boolean operation". */
export function typeDisplayName(type: string): string {
  const words = type.toLowerCase().replaceAll('_', ' ')
  return words.slice(0, 1).toUpperCase() + words.slice(1)
}
