// The browser's own copy, cut and paste events on the page (Ctrl+C, Ctrl+X, Ctrl+V outside text fields): the
// event carries the program's own payload at once, and the clipboard then gets Figma's form through the adapter.
import { runClipboardAction } from './clipboard-actions'
import type { ClipboardStore } from './clipboard-adapters'
import { isDesignClipboardHTML } from './design-html'
import { rememberCopy } from './remembered-copy'
import { writeOwnCopyData } from './write-copy-data'

/** False when nothing is selected (the event is then left alone). */
export function copyFromEvent(store: ClipboardStore, event: ClipboardEvent): boolean {
  const data = event.clipboardData
  if (!data || writeOwnCopyData(data, store.graph, [...store.state.selectedIds]) === null) return false
  event.preventDefault()
  rememberCopy(data.getData('text/html'), data.getData('text/plain'))
  // The adapter copies the nodes before its first wait, so a cut may delete them right after this call.
  void runClipboardAction(store, 'copy')
  return true
}

export function cutFromEvent(store: ClipboardStore, event: ClipboardEvent): void {
  if (copyFromEvent(store, event)) store.clipboard.deleteSelected()
}

/** The event's data decides; only without any (a browser that gives none) does the adapter read the clipboard. */
export function pasteFromEvent(store: ClipboardStore, event: ClipboardEvent): void {
  event.preventDefault()
  if (!event.clipboardData) {
    void runClipboardAction(store, 'paste')
    return
  }
  const html = ['text/html', 'text/plain'].map((type) => event.clipboardData?.getData(type)).find(isDesignClipboardHTML)
  if (html) void store.clipboard.pasteFromHTML(html)
}
