// Window copy, cut and paste: the selection travels as the app's own clipboard payload; text fields keep theirs.
import { encodeClipboardPayload } from '../../files/clipboard/own-payload'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { pathHasTextEntry } from './key-suppression'

export function createClipboardHandlers(store: () => EditorStore, runCommand: (id: string) => void) {
  let lastCopied: string | null = null

  function write(event: ClipboardEvent): boolean {
    const ids = [...store().state.selectedIds]
    if (ids.length === 0 || !event.clipboardData) return false
    lastCopied = encodeClipboardPayload(ids, store().graph)
    event.clipboardData.setData('text/html', lastCopied)
    return true
  }

  return {
    copy(event: ClipboardEvent): void {
      if (pathHasTextEntry(event) || (document.getSelection()?.toString() ?? '') !== '') return
      event.preventDefault()
      write(event)
    },
    cut(event: ClipboardEvent): void {
      if (pathHasTextEntry(event)) return
      event.preventDefault()
      let written = false
      try {
        written = write(event)
      } catch (error) {
        console.error('Browser clipboard cut failed', error)
      }
      if (written) runCommand('selection.delete')
    },
    paste(event: ClipboardEvent): void {
      if (pathHasTextEntry(event)) return
      event.preventDefault()
      const html = event.clipboardData?.getData('text/html') || lastCopied
      if (html) void store().clipboard.pasteFromHTML(html)
    },
  }
}
