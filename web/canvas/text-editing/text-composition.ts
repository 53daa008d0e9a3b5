// Input-method composition in the hidden text field: each update replaces the composed text, the commit goes in
// once (the input event that repeats it right after is ignored), an empty commit restores the text. An end with no
// start is no composition: WebKitGTK sends one after the input event that already typed a key outside the keyboard
// map (an emoji from xdotool or a character picker).
import type { TextEditOperations } from './text-edit-operations'

/** How long after a commit an input event carrying the same text is its echo. */
export const COMMIT_ECHO_MS = 250

interface CompositionOptions {
  textarea: () => HTMLTextAreaElement | null
  operations: TextEditOperations
  resetBlink(): void
}

export function useTextComposition({ textarea, operations, resetBlink }: CompositionOptions) {
  let composing = false
  let lastCommit: { text: string; until: number } | null = null

  const clear = () => {
    const field = textarea()
    if (field) field.value = ''
  }

  function onCompositionStart(): void {
    composing = true
    lastCommit = null
  }

  function onCompositionUpdate(event: CompositionEvent): void {
    if (!composing) return
    const node = operations.getEditingNode()
    if (node) operations.replaceComposedText(event.data ?? '', node)
    resetBlink()
  }

  function onCompositionEnd(event: CompositionEvent): void {
    if (!composing) return
    const commit = textarea()?.value || event.data || ''
    composing = false
    const node = operations.getEditingNode()
    if (!node) return operations.finishComposition()
    if (commit) {
      operations.replaceComposedText(commit, node)
      operations.finishComposition()
      lastCommit = { text: commit, until: performance.now() + COMMIT_ECHO_MS }
    } else {
      operations.restoreComposition(node)
      operations.finishComposition()
    }
    clear()
    resetBlink()
  }

  function onInput(event: Event): void {
    const field = textarea()
    const node = operations.getEditingNode()
    if (composing) {
      if (node) operations.replaceComposedText(field?.value ?? '', node)
      resetBlink()
      return
    }
    const text = field?.value || (event as InputEvent).data || ''
    if (!text) return
    const echo = lastCommit !== null && lastCommit.text === text && performance.now() <= lastCommit.until
    lastCommit = null
    clear()
    if (echo || !node) return
    operations.insertText(text, node)
    resetBlink()
  }

  function resetComposition(): void {
    composing = false
    lastCommit = null
    operations.finishComposition()
  }

  return { isComposing: () => composing, onCompositionStart, onCompositionUpdate, onCompositionEnd, onInput, resetComposition }
}

export type TextComposition = ReturnType<typeof useTextComposition>
