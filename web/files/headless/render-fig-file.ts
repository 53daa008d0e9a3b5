// Opening a .fig file and rendering it headlessly: the region its thumbnail shows, a given region, or one node.
import { unzipSync } from 'fflate'
import type { Rect } from '../../model/graph/nodes/basic-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { decodeFigDocument } from '../fig/decode-fig-document'
import { renderNodesToImage, renderRegion } from '../../render/export/raster-export'
import { fontManager } from '../../render/fonts/font-manager'
import { readBundledFontFromDisk } from '../../render/fonts/node-bundled-fonts'
import { prepareForExport } from '../../render/headless/export-preparation'
import { headlessRenderer } from '../../render/headless/headless-render'

export interface RenderRequest {
  region?: Rect
  size?: { width: number; height: number }
  node?: string
  scale: number
  page: number
}

interface ThumbnailMeta {
  region: Rect
  size: { width: number; height: number }
}

/** The canvas region and size of the file's own thumbnail, from its meta.json. */
export function thumbnailMeta(archive: Uint8Array): ThumbnailMeta | undefined {
  const files = unzipSync(archive, { filter: (entry) => entry.name === 'meta.json' })
  const meta = files['meta.json']
  if (!meta) return undefined
  const client = (JSON.parse(new TextDecoder().decode(meta)) as { client_meta?: { render_coordinates?: Rect; thumbnail_size?: { width: number; height: number } } }).client_meta
  const region = client?.render_coordinates
  const size = client?.thumbnail_size
  return region && size ? { region, size } : undefined
}

/** Renders the request's picture, after `edit` (if given) changed the opened graph. */
export async function renderFig(archive: Uint8Array, request: RenderRequest, edit?: (graph: SceneGraph) => void): Promise<{ png: Uint8Array | null; graph: SceneGraph }> {
  fontManager.setBundledFontReader(readBundledFontFromDisk)
  const graph = decodeFigDocument(archive, {})
  edit?.(graph)
  const page = graph.getPages()[request.page]
  if (!page) throw new Error(`No page ${request.page}`)
  const renderer = await headlessRenderer()
  renderer.invalidateAllPictures()
  const restore = await prepareForExport(renderer, graph, page.id, request.node ? [request.node] : [])
  try {
    if (request.node) {
      if (!graph.getNode(request.node)) throw new Error(`No node ${request.node}`)
      return { png: renderNodesToImage(renderer.ck, renderer, graph, page.id, [request.node], { scale: request.scale }), graph }
    }
    const meta = request.region ? undefined : thumbnailMeta(archive)
    const region = request.region ?? meta?.region
    if (!region) throw new Error('The file names no thumbnail region: give --region')
    const size = request.size ?? meta?.size ?? { width: region.width * request.scale, height: region.height * request.scale }
    return { png: renderRegion(renderer.ck, renderer, graph, page.id, region, size.width, size.height), graph }
  } finally {
    restore()
  }
}

