// What the renderer draws of the text being edited: the selection, or the caret while it is shown.
import type { TextEditView } from '../../render/overlays/draw-text-edit'
import { TextEditor } from './text-editor'

export function textEditViewOf(session: unknown): TextEditView | null {
  if (!(session instanceof TextEditor) || !session.isActive) return null
  const caret = session.hasSelection() ? null : session.getCaretRect()
  return {
    selectionRects: session.getSelectionRects(),
    caret: caret && { x: caret.x, top: caret.y0, bottom: caret.y1 },
    caretVisible: session.caretVisible,
    caretIndex: session.caretIndex ?? 0,
  }
}
