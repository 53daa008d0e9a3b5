// A copy of nodes as clipboard data: the program's own payload at once, then Figma's clipboard form ahead of it
// once encoded (a reader that cannot wait, such as a browser copy event, keeps the first). Figma's form carries no
// image bytes, so the own payload stays in the HTML for the images of a paste into this program.
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { encodeFigmaClipboardHTML } from '../../files/clipboard/figma-html'
import { encodeClipboardPayload } from '../../files/clipboard/own-payload'
import type { CopyTransfer } from './data-transfer'

type Writable = Pick<CopyTransfer, 'setData'>

/** The program's own payload and the names, written at once; null when none of the nodes exists. */
export function writeOwnCopyData(transfer: Writable, graph: SceneGraph, ids: readonly string[]): string | null {
  const present = ids.filter((id) => graph.getNode(id))
  if (present.length === 0) return null
  const html = encodeClipboardPayload(present, graph)
  transfer.setData('text/html', html)
  transfer.setData('text/plain', present.map((id) => graph.getNode(id)?.name ?? '').join('\n'))
  return html
}

/** The nodes are copied before the first wait, so they may change or go right after the call. */
export async function writeCopyData(transfer: Writable, graph: SceneGraph, ids: readonly string[]): Promise<void> {
  const own = writeOwnCopyData(transfer, graph, ids)
  if (own === null) return
  const figma = await encodeFigmaClipboardHTML(ids.filter((id) => graph.getNode(id)), graph)
  if (figma) transfer.setData('text/html', figma + own)
}
