// The browser's own copy, cut and paste events on the page (Ctrl+C, Ctrl+X, Ctrl+V outside text fields): the
// event carries the program's own payload at once, and the clipboard then gets Figma's form through the adapter.
import type { EditorStore } from '../../model/editor/store/editor-store'
import { clipboardImageFiles } from '../images/image-files'
import { placeImageFiles } from '../images/place-files'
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

/** Where pasted images go: the last pointer position on the canvas, else the canvas point under the window's centre. */
function imagePastePoint(state: EditorStore['state']): { x: number; y: number } {
  if (state.cursorCanvasX !== null && state.cursorCanvasY !== null) return { x: state.cursorCanvasX, y: state.cursorCanvasY }
  return { x: (-state.panX + window.innerWidth / 2) / state.zoom, y: (-state.panY + window.innerHeight / 2) / state.zoom }
}

/**
 * The event's data decides: image files are placed, design data is pasted; only without any data (a browser that
 * gives none) does the adapter read the clipboard.
 */
export function pasteFromEvent(store: EditorStore, event: ClipboardEvent): void {
  event.preventDefault()
  if (!event.clipboardData) {
    void runClipboardAction(store, 'paste')
    return
  }
  const images = clipboardImageFiles(event)
  if (images.length > 0) {
    const { x, y } = imagePastePoint(store.state)
    placeImageFiles(store, images, x, y).catch((error: unknown) => console.error('[Clipboard] Placing pasted images failed:', error))
    return
  }
  const html = ['text/html', 'text/plain'].map((type) => event.clipboardData?.getData(type)).find(isDesignClipboardHTML)
  if (html) void store.clipboard.pasteFromHTML(html)
}
