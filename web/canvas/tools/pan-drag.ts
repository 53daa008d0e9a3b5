// The start of a pan with the hand tool or the middle button; the router moves the view by the offset.
import type { EditorStore } from '../../model/editor/store/editor-store'

export interface PanDrag {
  type: 'pan'
  /** Window coordinates of the press. */
  startScreenX: number
  startScreenY: number
  startPanX: number
  startPanY: number
}

export function beginPan(event: { clientX: number; clientY: number }, setDrag: (drag: PanDrag) => void, editor: EditorStore): void {
  setDrag({ type: 'pan', startScreenX: event.clientX, startScreenY: event.clientY, startPanX: editor.state.panX, startPanY: editor.state.panY })
}
