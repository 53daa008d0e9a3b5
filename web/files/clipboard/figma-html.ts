// The Figma-compatible clipboard form: paste metadata and a fig-kiwi container of NODE_CHANGES in two
// HTML spans. Reading goes through the .fig reader, so a payload's schema gets the same checks as a file's.
import { decodeBase64, decodeBase64Text, encodeBase64, encodeBase64Text } from '../../model/graph/nodes/base64'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { decodeFigKiwi } from '../fig/decode-fig-kiwi'
import { encodeNodeChangesContainer } from '../fig/encode-node-changes'
import type { NodeChange } from '../fig/kiwi-records'
import { sceneToNodeChanges } from '../fig/scene-to-node-changes'
import { standaloneCopy } from './standalone-copy'

const OWN_FILE_KEY = 'zavezadudove'

export interface FigmaClipboardMeta {
  fileKey?: unknown
  pasteID?: unknown
  dataType?: unknown
}

export interface FigmaClipboard {
  nodes: NodeChange[]
  meta: FigmaClipboardMeta
  blobs: Uint8Array[]
}

function randomPasteId(): number {
  return crypto.getRandomValues(new Int32Array(1))[0] as number
}

export async function encodeFigmaClipboardHTML(nodeIds: readonly string[], graph: SceneGraph): Promise<string> {
  const { nodeChanges, blobs } = sceneToNodeChanges(standaloneCopy(graph, nodeIds), null)
  for (const change of nodeChanges) if (change.type === 'TEXT') change.textUserLayoutVersion = 5
  const pasteID = randomPasteId()
  const container = await encodeNodeChangesContainer(nodeChanges, blobs, 101, { pasteID, pasteFileKey: OWN_FILE_KEY })
  const meta = encodeBase64Text(JSON.stringify({ fileKey: OWN_FILE_KEY, pasteID, dataType: 'scene' }))
  return (
    `<meta charset='utf-8'><span data-metadata="<!--(figmeta)${meta}(/figmeta)-->"></span>` +
    `<span data-buffer="<!--(figma)${encodeBase64(container)}(/figma)-->"></span>`
  )
}

/** The node changes, metadata and blobs of Figma-form clipboard HTML; null when absent or unreadable. */
export function decodeFigmaClipboardHTML(html: string): FigmaClipboard | null {
  const meta = /\(figmeta\)([\s\S]*?)\(\/figmeta\)/.exec(html)?.[1]
  const buffer = /\(figma\)([\s\S]*?)\(\/figma\)/.exec(html)?.[1]
  if (meta === undefined || buffer === undefined) return null
  try {
    const parsed = JSON.parse(decodeBase64Text(meta.replace(/\s+/g, ''))) as unknown
    const { nodeChanges, blobs } = decodeFigKiwi(decodeBase64(buffer.replace(/\s+/g, '')))
    const record = typeof parsed === 'object' && parsed !== null ? (parsed as FigmaClipboardMeta) : {}
    return { nodes: nodeChanges ?? [], meta: { fileKey: record.fileKey, pasteID: record.pasteID, dataType: record.dataType }, blobs }
  } catch (error) {
    console.warn('Failed to parse Figma clipboard data:', error)
    return null
  }
}
