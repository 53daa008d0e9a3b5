// The caret's blink: visible after every key and edit, then flipping every half second or so.
import { activeTextEditor, type TextInputStore } from './text-edit-operations'

export const CARET_BLINK_MS = 530

export function useCaretBlink(store: TextInputStore) {
  let timer: ReturnType<typeof setInterval> | undefined

  function setVisible(visible: (current: boolean) => boolean): void {
    const editor = activeTextEditor(store)
    if (editor) editor.caretVisible = visible(editor.caretVisible)
    store.requestRepaint()
  }

  function stopBlink(): void {
    clearInterval(timer)
    timer = undefined
  }

  function resetBlink(): void {
    stopBlink()
    setVisible(() => true)
    timer = setInterval(() => setVisible((current) => !current), CARET_BLINK_MS)
  }

  return { resetBlink, stopBlink }
}
