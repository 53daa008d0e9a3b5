// Whole-subtree records for the undo of edits that rebuild an instance's children.
import { restoreSubtree, snapshotSubtree, type SubtreeSnapshot } from '../../graph/copying/subtree-snapshot'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { ComponentContext } from './component-context'

/** Puts a subtree back as recorded, in its place among its siblings, dropping the children it has now. */
export function replaceSubtree(graph: SceneGraph, snapshot: SubtreeSnapshot): void {
  const [top] = snapshot
  const current = top ? graph.getNode(top.id) : undefined
  if (!top || !current) return
  const parent = top.parentId === null ? undefined : graph.getNode(top.parentId)
  if (!parent) return
  for (const childId of [...current.childIds]) graph.deleteNode(childId)
  const index = parent.childIds.indexOf(top.id)
  restoreSubtree(graph, snapshot, index < 0 ? parent.childIds.length : index)
}

/**
 * Runs a change of the node's subtree and records it as one entry between the subtree before and
 * after, so that undo and redo bring back the same ids, fields and overrides. Nothing is recorded
 * when the change answers false.
 */
export function recordSubtreeEdit(ctx: ComponentContext, nodeId: string, label: string, change: () => boolean): boolean {
  const graph = ctx.graph
  const before = snapshotSubtree(graph, nodeId)
  if (!change()) return false
  const after = snapshotSubtree(graph, nodeId)
  const put = (snapshot: SubtreeSnapshot) => () => {
    replaceSubtree(graph, snapshot)
    ctx.requestRender()
  }
  ctx.undo.push({ label, forward: put(after), inverse: put(before) })
  ctx.requestRender()
  return true
}
