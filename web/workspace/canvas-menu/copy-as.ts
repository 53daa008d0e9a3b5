// "Copy as …" of the canvas menu: the selection written to the system clipboard in another form.
import type { EditorStore } from '../../model/editor/store/editor-store'
import { isDesktopHost } from '../../platform/host/host'
import { writeText as writeNativeText } from '../../platform/plugins/clipboard'
import { renderNodesToSVG } from '../../render/export/svg/svg-export'

export type CopyAsFormat = 'text' | 'svg' | 'png' | 'node-id'

/** The characters of every text layer in the selection, in layer order, one per line. */
export function selectionText(store: EditorStore): string {
  const texts: string[] = []
  const visit = (id: string) => {
    const node = store.graph.getNode(id)
    if (!node) return
    if (node.type === 'TEXT' && node.text) texts.push(node.text)
    for (const child of node.childIds) visit(child)
  }
  for (const id of store.state.selectedIds) visit(id)
  return texts.join('\n')
}

export async function writeClipboardText(text: string): Promise<void> {
  if (isDesktopHost()) await writeNativeText(text)
  else await navigator.clipboard.writeText(text)
}

/** The text a text format copies; empty copies nothing. */
export function copyText(store: EditorStore, format: Exclude<CopyAsFormat, 'png'>): string {
  const ids = [...store.state.selectedIds]
  if (format === 'text') return selectionText(store)
  if (format === 'node-id') return ids.join(', ')
  return renderNodesToSVG(store.graph, store.state.currentPageId, ids) ?? ''
}

/** False when this browser cannot put images on the clipboard. */
export async function copyPng(store: EditorStore): Promise<boolean> {
  if (typeof ClipboardItem === 'undefined' || !navigator.clipboard?.write) return false
  const png = await store.renderExportImage([...store.state.selectedIds], 2, 'PNG')
  if (!png) return true
  await navigator.clipboard.write([new ClipboardItem({ 'image/png': new Blob([png as BlobPart], { type: 'image/png' }) })])
  return true
}
