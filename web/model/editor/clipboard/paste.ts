// Pasting clipboard HTML: the program's own payload first, Figma's second, anything else ignored.
// Nodes are created, placed, selected and recorded at once; fonts and images are awaited after.
import { assertNodesEditable, checkLibraryEditability } from '../../graph/components/library-guard'
import { detachOrphanInstances } from '../../graph/components/instances'
import { insertOutsideImages, insertOutsideNodes, outsideTopLevelIds } from '../../graph/copying/outside-input'
import { restoreSubtree, snapshotSubtree, type SubtreeSnapshot } from '../../graph/copying/subtree-snapshot'
import type { Point } from '../../graph/nodes/basic-types'
import { getInsertionParentId } from '../operations/insertion-parent'
import { restoreSelection, topLevelNodes } from '../operations/structure-rules'
import type { ClipboardContext, ClipboardServices } from './clipboard-context'
import { canvasToParent, centerNodesAt, unionBox } from './center-nodes'
import { PASTE_OFFSET } from './duplicate'
import { createFontLoading } from './load-fonts'
import { fetchMissingImages } from './missing-images'
import { parentsOf, recordRemoval, restoreRemoved, type RemovedSubtree } from './removed-subtrees'

export interface PasteOptions {
  replaceSelection?: boolean
}

interface Placed {
  snapshots: SubtreeSnapshot[]
  /** Each new node's index in its parent once placed. */
  indices: number[]
}

function placed(ctx: ClipboardContext, ids: readonly string[]): Placed {
  const graph = ctx.graph
  return {
    snapshots: ids.map((id) => snapshotSubtree(graph, id)),
    indices: ids.map((id) => graph.getNode(graph.getNode(id)?.parentId ?? '')?.childIds.indexOf(id) ?? -1),
  }
}

function recreate(ctx: ClipboardContext, { snapshots, indices }: Placed): void {
  snapshots
    .map((snapshot, k) => ({ snapshot, index: indices[k] as number }))
    .sort((a, b) => a.index - b.index)
    .forEach(({ snapshot, index }) => restoreSubtree(ctx.graph, snapshot, index < 0 ? Number.MAX_SAFE_INTEGER : index))
}

export function createPaste(ctx: ClipboardContext, services: ClipboardServices) {
  const { loadFontsForNodes } = createFontLoading(ctx, services)
  const layOutPage = () => ctx.layout.computeAllLayouts(ctx.graph, ctx.state.currentPageId)

  /** The selected nodes a paste may replace: unlocked, editable, none inside another. */
  const replaceableIds = () => {
    const graph = ctx.graph
    const nodes = [...ctx.state.selectedIds].flatMap((id) => graph.getNode(id) ?? [])
    return topLevelNodes(nodes.filter((node) => !node.locked && checkLibraryEditability(graph, node.id).editable)).map((node) => node.id)
  }

  /** The step of a paste: the new nodes recreated where they were placed, and any replaced nodes removed. */
  const pushPaste = (label: string, ids: string[], selection: string[], removed: readonly RemovedSubtree[] = []) => {
    const graph = ctx.graph
    const entry = placed(ctx, ids)
    ctx.undo.push({
      label,
      forward: () => {
        for (const { id } of removed) graph.deleteNode(id)
        recreate(ctx, entry)
        layOutPage()
        ctx.setSelectedIds(new Set(ids))
        ctx.requestRender()
      },
      inverse: () => {
        for (const id of [...ids].reverse()) graph.deleteNode(id)
        restoreRemoved(graph, removed)
        for (const parent of parentsOf(removed)) ctx.runLayoutForNode(parent)
        layOutPage()
        restoreSelection(ctx, graph, selection)
        ctx.requestRender()
      },
    })
  }

  const replace = (ids: string[], replaced: string[], selection: string[]) => {
    const graph = ctx.graph
    const removed = replaced.map((id) => recordRemoval(graph, id, ctx.state.currentPageId))
    const union = unionBox(replaced.map((id) => graph.getAbsoluteBounds(id)))
    const first = removed[0]!
    const centre = canvasToParent(graph, first.parentId, { x: union.x + union.width / 2, y: union.y + union.height / 2 })
    centerNodesAt(graph, ids, centre.x, centre.y)
    ids.forEach((id, k) => graph.reorderChild(id, first.parentId, first.index + k))
    for (const entry of removed) graph.deleteNode(entry.id)
    layOutPage()
    ctx.setSelectedIds(new Set(ids))
    pushPaste('Paste to replace', ids, selection, removed)
  }

  /** Places, selects and records new nodes; answers false when there are none. */
  const finish = (ids: string[], parentId: string, point: Point | null, replaced: string[], selection: string[]) => {
    if (ids.length === 0) return false
    if (replaced.length > 0) {
      replace(ids, replaced, selection)
    } else {
      if (point) {
        const local = canvasToParent(ctx.graph, parentId, point)
        centerNodesAt(ctx.graph, ids, local.x, local.y)
      }
      layOutPage()
      ctx.setSelectedIds(new Set(ids))
      pushPaste('Paste', ids, selection)
    }
    ctx.requestRender()
    return true
  }

  const viewportCentre = (): Point => {
    const { width, height } = ctx.getViewportSize()
    const { panX, panY, zoom } = ctx.state
    return { x: (width / 2 - panX) / zoom, y: (height / 2 - panY) / zoom }
  }

  const pasteFromHTML = async (html: string, point: Point | null = null, options: PasteOptions = {}): Promise<void> => {
    const reader = services.payloads
    if (!reader) return
    const graph = ctx.graph
    const selection = [...ctx.state.selectedIds]
    const replaced = options.replaceSelection ? replaceableIds() : []
    const own = reader.readOwn(html)
    // A copy pasted with its original selected goes beside it, not into it.
    const parentId = replaced.length > 0 ? (graph.getNode(replaced[0]!)?.parentId ?? ctx.state.currentPageId) : getInsertionParentId(graph, ctx.state, own ? outsideTopLevelIds(own.nodes) : undefined)
    assertNodesEditable(graph, [parentId])
    if (own) {
      const images = insertOutsideImages(graph, own.images)
      const ids = insertOutsideNodes(graph, parentId, own.nodes)
      detachOrphanInstances(graph, ids)
      for (const id of ids) {
        const node = graph.getNode(id)!
        graph.updateNode(id, { x: node.x + PASTE_OFFSET, y: node.y + PASTE_OFFSET })
      }
      if (!finish(ids, parentId, point, replaced, selection)) return
      await Promise.all([images, loadFontsForNodes(ids)])
      return
    }
    const figma = reader.readFigma(html)
    if (!figma) return
    const ids = figma.insert(graph, parentId)
    if (!finish(ids, parentId, point ?? (replaced.length > 0 ? null : viewportCentre()), replaced, selection)) return
    await Promise.all([fetchMissingImages(ctx, figma.fileKey, ids), loadFontsForNodes(ids)])
    ctx.requestRender()
  }

  return {
    pasteFromHTML,
    loadFontsForNodes,
    /** Records nodes already placed and selected (dropped or pasted files) as one step, as a paste is. */
    recordPlaced: (label: string, ids: string[], selection: string[]) => pushPaste(label, ids, selection),
    centerNodesAt: (ids: readonly string[], x: number, y: number) => centerNodesAt(ctx.graph, ids, x, y),
    /**
     * Pastes what an asynchronous clipboard read gives, unless the target it was asked for is gone by
     * then: the text edit moved to another node or ended, the page or the document changed.
     */
    async pasteWhenRead(read: Promise<string | null>, point: Point | null = null, options: PasteOptions = {}): Promise<void> {
      const graph = ctx.graph
      const { editingTextId, currentPageId } = ctx.state
      const html = await read
      if (html === null || ctx.graph !== graph || ctx.state.editingTextId !== editingTextId || ctx.state.currentPageId !== currentPageId) return
      await pasteFromHTML(html, point, options)
    },
  }
}
