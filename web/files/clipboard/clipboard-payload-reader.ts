// The clipboard codecs as paste takes them.
import type { ClipboardPayloadReader } from '../../model/editor/services/clipboard-payloads'
import { FILE_KEY } from './fetch-figma-images'
import { decodeFigmaClipboardHTML } from './figma-html'
import { importFigmaNodeChanges } from './import-figma-node-changes'
import { decodeClipboardPayload } from './own-payload'

export const clipboardPayloadReader: ClipboardPayloadReader = {
  readOwn: decodeClipboardPayload,
  readFigma(html) {
    const decoded = decodeFigmaClipboardHTML(html)
    if (!decoded) return null
    const { fileKey } = decoded.meta
    return {
      fileKey: typeof fileKey === 'string' && FILE_KEY.test(fileKey) ? fileKey : null,
      insert(graph, parentId) {
        // Nodes are built apart first: a payload the importer refuses leaves the document as it was.
        try {
          return importFigmaNodeChanges(decoded.nodes, graph, parentId, 0, 0, decoded.blobs)
        } catch (error) {
          console.warn('Failed to import Figma clipboard data:', error)
          return []
        }
      },
    }
  },
}
