// The view a review dialog returns the canvas to when it closes without an update.
import type { EditorStore } from '../../model/editor/store/editor-store'

export interface SavedViewport {
  pageId: string
  selectedIds: string[]
  panX: number
  panY: number
  zoom: number
}

export function saveViewport(editor: EditorStore): SavedViewport {
  const { currentPageId, selectedIds, panX, panY, zoom } = editor.state
  return { pageId: currentPageId, selectedIds: [...selectedIds], panX, panY, zoom }
}

export async function restoreViewport(editor: EditorStore, saved: SavedViewport): Promise<void> {
  if (editor.state.currentPageId !== saved.pageId && editor.graph.getNode(saved.pageId)) await editor.switchPage(saved.pageId)
  editor.setSelectedIds(new Set(saved.selectedIds.filter((id) => editor.graph.getNode(id))))
  editor.state.panX = saved.panX
  editor.state.panY = saved.panY
  editor.state.zoom = saved.zoom
  editor.requestRepaint()
}
