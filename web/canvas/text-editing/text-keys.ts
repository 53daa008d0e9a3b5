// Keys in the hidden text field: caret movement and selection, line breaks, deletions, Escape, and the
// Ctrl/Cmd shortcuts of the edit. Typed characters arrive as input events, not here.
import type { TextEditOperations } from './text-edit-operations'
import { activeTextEditor, type TextInputStore } from './text-edit-operations'
import type { TextEditor } from './text-editor'
import type { TextStyleToggle } from './text-style-toggles'

interface TextKeyOptions {
  store: TextInputStore
  operations: TextEditOperations
  isComposing(): boolean
  toggle(kind: TextStyleToggle, node: NonNullable<ReturnType<TextEditOperations['getEditingNode']>>): void
  canvas(): HTMLCanvasElement | null | undefined
  resetBlink(): void
}

type Move = (editor: TextEditor, extend: boolean, event: KeyboardEvent) => void

const withMod = (event: KeyboardEvent) => event.metaKey || event.ctrlKey
const wordWise = (event: KeyboardEvent) => event.altKey && !withMod(event)

const MOVES: Readonly<Record<string, Move>> = {
  ArrowLeft: (editor, extend, event) => (withMod(event) ? editor.moveToLineStart(extend) : wordWise(event) ? editor.moveWordLeft(extend) : editor.moveLeft(extend)),
  ArrowRight: (editor, extend, event) => (withMod(event) ? editor.moveToLineEnd(extend) : wordWise(event) ? editor.moveWordRight(extend) : editor.moveRight(extend)),
  ArrowUp: (editor, extend) => editor.moveUp(extend),
  ArrowDown: (editor, extend) => editor.moveDown(extend),
  Home: (editor, extend) => editor.moveToLineStart(extend),
  End: (editor, extend) => editor.moveToLineEnd(extend),
}

const SHORTCUT_TOGGLES: Readonly<Record<string, TextStyleToggle>> = { KeyB: 'bold', KeyI: 'italic', KeyU: 'underline' }

export function createTextKeyHandler({ store, operations, isComposing, toggle, canvas, resetBlink }: TextKeyOptions) {
  return (event: KeyboardEvent): void => {
    if (isComposing() || event.isComposing) return
    const editor = activeTextEditor(store)
    const node = operations.getEditingNode()
    if (!editor || !node) return
    const finish = () => {
      resetBlink()
      event.preventDefault()
    }
    if (event.key === 'Escape') {
      event.preventDefault()
      store.textEditing.commitTextEdit()
      canvas()?.focus()
      return
    }
    if (event.key === 'Enter') {
      operations.insertText('\n', node)
      return finish()
    }
    if (event.key === 'Backspace' || event.key === 'Delete') {
      const forward = event.key === 'Delete'
      // The selection grows first, to the line's edge or by a word; what it then holds is deleted.
      if (withMod(event)) editor[forward ? 'moveToLineEnd' : 'moveToLineStart'](true)
      else if (wordWise(event)) editor[forward ? 'moveWordRight' : 'moveWordLeft'](true)
      operations.deleteText(node, forward)
      return finish()
    }
    const move = MOVES[event.key]
    if (move) {
      move(editor, event.shiftKey, event)
      store.requestRender()
      return finish()
    }
    if (!withMod(event)) return
    // The field's own undo history would bring typed text back as input.
    if (event.code === 'KeyZ' || event.code === 'KeyY') return event.preventDefault()
    if (event.code === 'KeyA') {
      editor.selectAll()
      store.requestRender()
      return finish()
    }
    const style = SHORTCUT_TOGGLES[event.code]
    if (style) {
      toggle(style, node)
      finish()
    }
  }
}
