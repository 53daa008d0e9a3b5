import type { Color } from '../../graph/nodes/basic-types'
import { restoreSubtree, snapshotSubtree } from '../../graph/copying/subtree-snapshot'
import type { EditorContext } from '../editor-context'
import type { PagePreparation } from './page-preparation'
import type { PageViewports } from './page-viewports'

/** Adding, deleting, moving and renaming pages, and the page colour. */
export class PageOperations {
  constructor(
    private readonly context: EditorContext,
    private readonly viewports: PageViewports,
    private readonly preparation: PagePreparation,
  ) {}

  /**
   * Appends a page ("Page " and the visible count plus one unless named) and starts switching to it. One undo entry
   * takes it away again and shows the page that was shown before; redo brings back the same page.
   */
  addPage(name?: string): string {
    const { graph, state, undo } = this.context
    const shownBefore = state.currentPageId
    const page = graph.addPage(name ?? `Page ${graph.getPages().length + 1}`)
    const snapshot = snapshotSubtree(graph, page.id)
    const rootIndex = graph.getNode(graph.rootId)?.childIds.indexOf(page.id) ?? 0
    this.showPage(page.id)
    undo.push({
      label: 'Add page',
      forward: () => {
        restoreSubtree(graph, snapshot, rootIndex)
        this.showPage(page.id)
      },
      inverse: () => {
        graph.deleteNode(page.id)
        this.viewports.deletePageViewport(page.id)
        if (this.context.state.currentPageId !== page.id) return
        const back = graph.getNode(shownBefore)?.type === 'CANVAS' ? shownBefore : graph.getPages()[0]?.id
        if (back) this.showPage(back)
      },
    })
    return page.id
  }

  /**
   * Deletes a visible page unless it is the last one. One undo entry puts the page back with its
   * nodes at its old place and with its remembered view.
   */
  deletePage(pageId: string): void {
    const { graph, undo } = this.context
    const visible = graph.getPages()
    const position = visible.findIndex((page) => page.id === pageId)
    if (visible.length <= 1 || position < 0) return
    const root = graph.getNode(graph.rootId)
    const rootIndex = root ? root.childIds.indexOf(pageId) : 0
    const snapshot = snapshotSubtree(graph, pageId)
    const view = this.viewports.get(pageId)
    const remove = () => {
      graph.deleteNode(pageId)
      this.viewports.deletePageViewport(pageId)
      if (this.context.state.currentPageId !== pageId) return
      const remaining = graph.getPages()
      const next = remaining[Math.min(position, remaining.length - 1)]
      if (next) this.showPage(next.id)
    }
    remove()
    undo.push({
      label: 'Delete page',
      forward: remove,
      inverse: () => {
        restoreSubtree(graph, snapshot, rootIndex)
        if (view) this.viewports.set(pageId, view)
      },
    })
  }

  /** Moves a visible page among the visible pages (clamped); one undo entry puts it back. */
  movePage(pageId: string, index: number): void {
    const from = this.context.graph.getPages().findIndex((page) => page.id === pageId)
    if (!this.placePage(pageId, index)) return
    const to = this.context.graph.getPages().findIndex((page) => page.id === pageId)
    this.context.undo.push({ label: 'Move page', forward: () => void this.placePage(pageId, to), inverse: () => void this.placePage(pageId, from) })
  }

  /**
   * Puts a visible page at a position among the visible pages (clamped); answers whether it moved.
   * Internal pages of imported files also sit among the root's children, so the position is
   * translated past them.
   */
  private placePage(pageId: string, index: number): boolean {
    const { graph } = this.context
    const visible = graph.getPages()
    const position = visible.findIndex((page) => page.id === pageId)
    if (position < 0 || Number.isNaN(index)) return false
    const target = Math.min(visible.length - 1, Math.max(0, Math.trunc(index)))
    if (target === position) return false
    const others = visible.filter((page) => page.id !== pageId)
    const rest = (graph.getNode(graph.rootId)?.childIds ?? []).filter((id) => id !== pageId)
    const anchor = others[Math.min(target, others.length - 1)]
    if (!anchor) return false
    const rootIndex = target < others.length ? rest.indexOf(anchor.id) : rest.indexOf(anchor.id) + 1
    graph.insertChildAt(pageId, graph.rootId, rootIndex)
    return true
  }

  /** Renames a page; one undo entry gives it its old name back. */
  renamePage(pageId: string, name: string): void {
    const { graph, undo } = this.context
    const page = graph.getNode(pageId)
    if (page?.type !== 'CANVAS' || page.name === name) return
    const previous = page.name
    graph.updateNode(pageId, { name })
    undo.push({ label: 'Rename page', forward: () => graph.updateNode(pageId, { name }), inverse: () => graph.updateNode(pageId, { name: previous }) })
  }

  setPageColor(color: Color): void {
    this.context.state.pageColor = { ...color }
    this.context.requestRender()
  }

  private showPage(pageId: string): void {
    this.preparation.switchPage(pageId).catch((error: unknown) => this.context.reportError('Switching pages failed:', error))
  }
}
