import type { Color } from '../../graph/nodes/basic-types'
import { DEFAULT_PAGE_COLOR } from '../../graph/nodes/editor-constants'
import type { EditorState } from '../editor-state'

/** What a page remembers of how it was last shown. */
export interface PageViewport {
  panX: number
  panY: number
  zoom: number
  pageColor: Color
}

/** Per-page view memory: returning to a page shows it as it was left; a new page opens at 0, 0 and zoom 1. */
export class PageViewports {
  private readonly saved = new Map<string, PageViewport>()

  constructor(private readonly state: EditorState) {}

  saveCurrentPageViewport(): void {
    const { panX, panY, zoom, pageColor } = this.state
    this.saved.set(this.state.currentPageId, { panX, panY, zoom, pageColor: { ...pageColor } })
  }

  restorePageViewport(pageId: string): void {
    const view = this.saved.get(pageId)
    this.state.panX = view?.panX ?? 0
    this.state.panY = view?.panY ?? 0
    this.state.zoom = view?.zoom ?? 1
    this.state.pageColor = { ...(view?.pageColor ?? DEFAULT_PAGE_COLOR) }
  }

  get(pageId: string): PageViewport | undefined {
    const view = this.saved.get(pageId)
    return view && { ...view, pageColor: { ...view.pageColor } }
  }

  set(pageId: string, view: PageViewport): void {
    this.saved.set(pageId, { ...view, pageColor: { ...view.pageColor } })
  }

  deletePageViewport(pageId: string): void {
    this.saved.delete(pageId)
  }

  clear(): void {
    this.saved.clear()
  }
}
