import { extractSubgraph } from '../../model/graph/extraction/extract-subgraph'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { headlessRenderThumbnail } from '../../render/headless/headless-render'
import { buildFigFile, type ThumbnailProvider } from '../fig/build-fig-file'
import { openFigArchive } from '../fig/open-fig-archive'
import { rendererThumbnail, THUMBNAIL_SIDE } from '../fig/renderer-thumbnail'
import type { FormatAdapter, FormatContext, FormatOptions, FormatOutput } from '../services/format-registry'
import { liveRenderer } from './live-renderer'

const MIME_TYPE = 'application/octet-stream'

/** A drawn cover only when asked for: by the live renderer when there is one, else headless. */
function thumbnailFor(options: FormatOptions, context?: FormatContext): ThumbnailProvider | undefined {
  if (options.renderThumbnail !== true) return undefined
  const live = liveRenderer(context)
  if (live) return rendererThumbnail(live.ck, live.renderer)
  return (graph, pageId) => headlessRenderThumbnail(graph, pageId, THUMBNAIL_SIDE, THUMBNAIL_SIDE)
}

async function figOutput(graph: SceneGraph, thumbnailPageId: unknown, options: FormatOptions, context?: FormatContext): Promise<FormatOutput> {
  const thumbnail = thumbnailFor(options, context)
  const data = await buildFigFile(graph, {
    ...(thumbnail ? { thumbnail } : {}),
    ...(typeof thumbnailPageId === 'string' ? { thumbnailPageId } : {}),
  })
  return { format: 'fig', mimeType: MIME_TYPE, extension: 'fig', data }
}

export const figFormat: FormatAdapter = {
  id: 'fig',
  label: 'Brivel Design Document',
  role: 'native-document',
  category: 'document',
  extensions: ['fig'],
  mimeTypes: [MIME_TYPE],
  support: { readDocument: true, writeDocument: true, exportDocument: true, exportPage: true, exportSelection: true, exportNode: true },
  exportOptions: {},
  async readDocument(input) {
    return { graph: await openFigArchive(input.data, { populate: 'first-page' }), sourceFormat: 'fig' }
  },
  writeDocument(graph, options = {}, context) {
    return figOutput(graph, options.thumbnailPageId, options, context)
  },
  exportContent(input, options = {}, context) {
    const extracted = extractSubgraph(input.graph, input.target)
    return figOutput(extracted.graph, options.thumbnailPageId ?? extracted.pageId, options, context)
  },
}
