// When a key event belongs to a text field, a dialog or an open menu, and so not to the canvas.
import type { EditorStore } from '../../model/editor/store/editor-store'

const LAYER_CONTENT = '[data-picker-content], [role="dialog"], [role="listbox"], [role="menu"]'

export function isTextEntry(target: EventTarget | null | undefined): boolean {
  if (!(target instanceof HTMLElement)) return false
  return target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement || target.isContentEditable
}

export function pathHasTextEntry(event: Event): boolean {
  return event.composedPath().some(isTextEntry)
}

export function isKeySuppressed(event: KeyboardEvent, store: EditorStore): boolean {
  if (document.querySelector('[data-dismissable-layer]')) return true
  const path = event.composedPath()
  if (path.some((target) => target instanceof Element && target.matches(LAYER_CONTENT))) return true
  if (path.some(isTextEntry) || isTextEntry(document.activeElement)) return true
  return store.state.editingTextId !== null || store.state.numberFieldFocused
}
