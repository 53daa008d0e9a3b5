// Whole-page copies that an agent's tool call or a code preview is recorded and withdrawn with.
import { deepCopy } from '../../graph/copying/deep-copy'
import type { SceneNode } from '../../graph/nodes/node-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { EditorContext } from '../editor-context'
import { recreateNode } from '../operations/node-restore'

type SnapshotContext = Pick<EditorContext, 'graph' | 'state' | 'layout' | 'setSelectedIds' | 'requestRender'>

/**
 * The page's own id travels with the copies: an entry undone while another page is shown must
 * rebuild the page it was taken from, not the one on screen.
 */
export interface PageSnapshot {
  pageId: string
  /** The page and every node below it, parents before children. */
  nodes: ReadonlyMap<string, SceneNode>
}

function rebuildChildren(graph: SceneGraph, nodes: ReadonlyMap<string, SceneNode>, parentId: string): void {
  const childIds = nodes.get(parentId)?.childIds ?? []
  childIds.forEach((childId, index) => {
    const copy = nodes.get(childId)
    if (!copy) return
    recreateNode(graph, copy, parentId)
    graph.reorderChild(childId, parentId, index)
    rebuildChildren(graph, nodes, childId)
  })
}

export function createPageSnapshots(ctx: SnapshotContext) {
  return {
    snapshotPage(): PageSnapshot {
      const graph = ctx.graph
      const pageId = ctx.state.currentPageId
      const page = graph.getNode(pageId)
      const nodes = new Map<string, SceneNode>()
      if (page) for (const node of [page, ...graph.flattenTree(pageId).map((entry) => entry.node)]) nodes.set(node.id, deepCopy(node))
      return { pageId, nodes }
    },

    /** Rebuilds the snapshot's page under the old ids and order; a page that no longer exists is left alone. */
    restorePageFromSnapshot(snapshot: PageSnapshot): void {
      const graph = ctx.graph
      const page = graph.getNode(snapshot.pageId)
      if (!page || page.type !== 'CANVAS' || !snapshot.nodes.has(snapshot.pageId)) return
      for (const childId of [...page.childIds]) graph.deleteNode(childId)
      rebuildChildren(graph, snapshot.nodes, snapshot.pageId)
      graph.clearAbsPosCache()
      ctx.layout.computeAllLayouts(graph, snapshot.pageId)
      ctx.setSelectedIds(new Set())
      ctx.state.hoveredNodeId = null
      ctx.requestRender()
    },
  }
}

export type PageSnapshots = ReturnType<typeof createPageSnapshots>
