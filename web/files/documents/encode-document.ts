import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { formatRegistry } from '../format-registry'
import type { FormatContext } from '../services/format-registry'

/**
 * The `.fig` bytes a save writes: the opened bytes while nothing changed, else the encoded document
 * with the shown page drawn as its thumbnail when a live renderer exists.
 */
export async function encodeFigDocument(graph: SceneGraph, pageId: string, context: FormatContext = {}): Promise<Uint8Array> {
  const renderThumbnail = context.canvasKit !== undefined && context.renderer !== undefined
  const output = await formatRegistry.writeDocument('fig', graph, { renderThumbnail, thumbnailPageId: pageId }, context)
  return typeof output.data === 'string' ? new TextEncoder().encode(output.data) : output.data
}

export function encodeStoreDocument(store: EditorStore): Promise<Uint8Array> {
  const context = { canvasKit: store.context.getCk() ?? undefined, renderer: store.renderer ?? undefined }
  return encodeFigDocument(store.graph, store.state.currentPageId, context)
}
