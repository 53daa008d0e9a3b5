// Copy, cut and paste of layers through a clipboard adapter, and paste-to-replace.
import type { EditorStore } from '../../model/editor/store/editor-store'
import type { Point } from '../../model/graph/nodes/basic-types'
import { isDesktopHost } from '../../platform/host/host'
import { activeClipboardAdapter, ownCopyOf, readDesktopDesignHTML, type ClipboardAdapter, type ClipboardStore } from './clipboard-adapters'
import { isDesignClipboardHTML } from './design-html'
import { recallCopy } from './remembered-copy'

export type ClipboardAction = 'copy' | 'cut' | 'paste'

const sameSet = (a: ReadonlySet<string>, b: ReadonlySet<string>) => a.size === b.size && [...a].every((id) => b.has(id))

export async function runClipboardAction(
  store: ClipboardStore,
  action: ClipboardAction,
  point: Point | null = null,
  adapter: ClipboardAdapter = activeClipboardAdapter(),
): Promise<boolean> {
  if (action === 'paste') return adapter.paste(store, point)
  if (action === 'copy') return adapter.copy(store)
  const copied = new Set(store.state.selectedIds)
  // A selection changed while the copy ran must not lose nodes that were never copied.
  if (!(await adapter.copy(store)) || !sameSet(copied, store.state.selectedIds)) return false
  store.clipboard.deleteSelected()
  return true
}

async function readBrowserDesignHTML(): Promise<string | null> {
  if (typeof navigator === 'undefined' || !navigator.clipboard?.read) return null
  try {
    for (const item of await navigator.clipboard.read()) {
      if (!item.types.includes('text/html')) continue
      const html = await (await item.getType('text/html')).text()
      if (isDesignClipboardHTML(html)) return ownCopyOf(html)
    }
  } catch (error) {
    console.warn('System clipboard read failed', error)
  }
  return null
}

/** Design HTML from the system clipboard, else from this page's last copy; null when there is none. */
export async function readDesignClipboardHTML(): Promise<string | null> {
  if (isDesktopHost()) {
    try {
      return await readDesktopDesignHTML()
    } catch (error) {
      console.warn('Desktop clipboard read failed', error)
    }
  } else {
    const html = await readBrowserDesignHTML()
    if (html) return html
  }
  const recalled = recallCopy()
  return isDesignClipboardHTML(recalled) ? recalled : null
}

export type PasteToReplaceResult = 'pasted' | 'no-design-data' | 'blocked'

/** Replaces the selection with the clipboard's design; the caller tells the user when there was none. */
export async function pasteToReplace(store: ClipboardStore): Promise<PasteToReplaceResult> {
  try {
    const html = await readDesignClipboardHTML()
    if (!html) return 'no-design-data'
    await store.clipboard.pasteFromHTML(html, null, { replaceSelection: true })
    return 'pasted'
  } catch (error) {
    console.warn('Paste to replace failed', error)
    return 'blocked'
  }
}

/** One layer is renamed in place in the layer tree; several open the batch rename. */
export function renameSelection(store: Pick<EditorStore, 'state'>): void {
  const ids = [...store.state.selectedIds]
  if (ids.length === 1) store.state.renameNodeId = ids[0]!
  else if (ids.length > 1) store.state.renameSelectionOpen = true
}
