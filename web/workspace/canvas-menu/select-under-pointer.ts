// A right click first selects what is under the pointer: a ruler guide, else the topmost node.
import { findGuideAtPoint } from '../../canvas/guides/guide-hits'
import type { EditorStore } from '../../model/editor/store/editor-store'

export function selectUnderPointer(store: EditorStore, point: { x: number; y: number }, size: { width: number; height: number }): void {
  const { panX, panY, zoom, currentPageId } = store.state
  const guide = findGuideAtPoint(store.graph, currentPageId, { panX, panY, zoom, ...size }, point.x, point.y)
  if (guide) {
    store.state.guides = { ...store.state.guides, selected: { ownerId: guide.ownerId, guideId: guide.guideId } }
    return
  }
  store.state.guides = { ...store.state.guides, selected: null }
  const at = store.screenToCanvas(point.x, point.y)
  store.state.cursorCanvasX = at.x
  store.state.cursorCanvasY = at.y
  const node = store.hitTestAtPoint(at.x, at.y)
  // A press on a member of the selection keeps the whole selection, as in a professional editor.
  if (node && !store.state.selectedIds.has(node.id)) store.setSelectedIds(new Set([node.id]))
  else if (!node) store.setSelectedIds(new Set())
}
