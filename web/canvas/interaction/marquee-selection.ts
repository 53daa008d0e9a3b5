// The nodes a marquee rectangle selects: visible, unlocked direct children of the scope it is drawn in.
import type { EditorStore } from '../../model/editor/store/editor-store'

type Local = (x: number, y: number, nodeId: string) => { lx: number; ly: number }

/** Replaces the selection with the children the rectangle overlaps; `marquee` shows the rectangle. */
export function updateMarquee(startX: number, startY: number, x: number, y: number, editor: EditorStore, canvasToLocal: Local): void {
  const rect = { x: Math.min(startX, x), y: Math.min(startY, y), width: Math.abs(x - startX), height: Math.abs(y - startY) }
  const entered = editor.state.enteredContainerId
  const scopeId = entered !== null && editor.graph.getNode(entered) ? entered : editor.state.currentPageId
  let [minX, minY, maxX, maxY] = [rect.x, rect.y, rect.x + rect.width, rect.y + rect.height]
  if (scopeId === entered) {
    const a = canvasToLocal(startX, startY, scopeId)
    const b = canvasToLocal(x, y, scopeId)
    ;[minX, minY, maxX, maxY] = [Math.min(a.lx, b.lx), Math.min(a.ly, b.ly), Math.max(a.lx, b.lx), Math.max(a.ly, b.ly)]
  }
  const ids = editor.graph
    .getChildren(scopeId)
    .filter((node) => node.visible && !node.locked && node.x + node.width > minX && node.x < maxX && node.y + node.height > minY && node.y < maxY)
    .map((node) => node.id)
  editor.select(ids)
  editor.setMarquee(rect)
}
