// Window copy, cut and paste: the selection travels as design data; text fields keep their own clipboard.
import { copyFromEvent, cutFromEvent, pasteFromEvent } from '../../canvas/clipboard/clipboard-events'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { pathHasTextEntry } from './key-suppression'

export function createClipboardHandlers(store: () => EditorStore) {
  return {
    copy(event: ClipboardEvent): void {
      if (pathHasTextEntry(event) || (document.getSelection()?.toString() ?? '') !== '') return
      copyFromEvent(store(), event)
    },
    cut(event: ClipboardEvent): void {
      if (!pathHasTextEntry(event)) cutFromEvent(store(), event)
    },
    paste(event: ClipboardEvent): void {
      if (!pathHasTextEntry(event)) pasteFromEvent(store(), event)
    },
  }
}
