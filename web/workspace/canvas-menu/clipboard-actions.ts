// Copy, cut and paste from the canvas menu, through the system clipboard (the native one on the desktop).
import { encodeClipboardPayload } from '../../files/clipboard/own-payload'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { isDesktopHost } from '../../platform/host/host'
import { readHtml, writeHtml } from '../../platform/plugins/clipboard'

export class ClipboardBlockedError extends Error {}

/** Our own payload and Figma's carry these comments. */
const DESIGN_MARKERS = ['(briveldesign)', '(figmeta)']

async function writeDesignHtml(html: string, names: string): Promise<void> {
  try {
    if (isDesktopHost()) return await writeHtml(html, names)
    await navigator.clipboard.write([
      new ClipboardItem({ 'text/html': new Blob([html], { type: 'text/html' }), 'text/plain': new Blob([names], { type: 'text/plain' }) }),
    ])
  } catch (error) {
    throw new ClipboardBlockedError(String(error))
  }
}

async function readDesignHtml(): Promise<string | null> {
  try {
    if (isDesktopHost()) return await readHtml()
    for (const item of await navigator.clipboard.read()) {
      if (item.types.includes('text/html')) return await (await item.getType('text/html')).text()
    }
    return null
  } catch (error) {
    throw new ClipboardBlockedError(String(error))
  }
}

export async function copySelection(store: EditorStore): Promise<void> {
  const ids = [...store.state.selectedIds]
  if (ids.length === 0) return
  const names = ids.map((id) => store.graph.getNode(id)?.name ?? '').join('\n')
  await writeDesignHtml(encodeClipboardPayload(ids, store.graph), names)
}

/** Deletes only when the copy went through and the selection is still the copied one. */
export async function cutSelection(store: EditorStore, deleteSelection: () => void): Promise<void> {
  const before = [...store.state.selectedIds].join('\n')
  await copySelection(store)
  if ([...store.state.selectedIds].join('\n') === before) deleteSelection()
}

/** False when the clipboard holds no design data. */
export async function pasteDesign(store: EditorStore, at: { x: number; y: number } | null, replaceSelection = false): Promise<boolean> {
  const html = await readDesignHtml()
  if (!html || !DESIGN_MARKERS.some((marker) => html.includes(marker))) return false
  await store.clipboard.pasteFromHTML(html, at, { replaceSelection })
  return true
}
