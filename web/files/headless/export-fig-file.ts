// Exporting a page or a node of a .fig file headlessly to any export format.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { decodeFigDocument } from '../fig/decode-fig-document'
import { renderNodesToImage } from '../../render/export/raster-export'
import { renderNodesToPDF } from '../../render/export/pdf/pdf-export'
import { renderNodesToPPTX } from '../../render/export/pptx/pptx-export'
import { renderNodesToSVG } from '../../render/export/svg/svg-export'
import { fontManager } from '../../render/fonts/font-manager'
import { readBundledFontFromDisk } from '../../render/fonts/node-bundled-fonts'
import { prepareForExport } from '../../render/headless/export-preparation'
import { headlessRenderer } from '../../render/headless/headless-render'

export const EXPORT_FORMATS = ['png', 'jpg', 'webp', 'svg', 'pdf', 'pptx'] as const
export type ExportFormat = (typeof EXPORT_FORMATS)[number]

export interface ExportRequest {
  format: ExportFormat
  node?: string
  page: number
  scale: number
}

const RASTER = { png: 'PNG', jpg: 'JPG', webp: 'WEBP' } as const

/** A node by the id it has in the file (as the info tool lists them), else by its id in the graph. */
function findNode(graph: SceneGraph, id: string): SceneNode | undefined {
  for (const node of graph.getAllNodes()) if (node.source.id === id) return node
  return graph.getNode(id)
}

/** The file's bytes in the format, or null when there is nothing to draw. */
export async function exportFig(archive: Uint8Array, request: ExportRequest, edit?: (graph: SceneGraph) => void): Promise<Uint8Array | null> {
  fontManager.setBundledFontReader(readBundledFontFromDisk)
  const graph = decodeFigDocument(archive, {})
  edit?.(graph)
  const page = graph.getPages()[request.page]
  if (!page) throw new Error(`No page ${request.page}`)
  const node = request.node === undefined ? undefined : findNode(graph, request.node)
  if (request.node !== undefined && !node) throw new Error(`No node ${request.node}`)
  const ids = node ? [node.id] : [...page.childIds]
  const renderer = await headlessRenderer()
  renderer.invalidateAllPictures()
  const restore = await prepareForExport(renderer, graph, page.id, ids)
  try {
    const { format } = request
    if (format === 'svg') {
      const svg = renderNodesToSVG(graph, page.id, ids)
      return svg === null ? null : new TextEncoder().encode(svg)
    }
    if (format === 'pdf') return await renderNodesToPDF(graph, page.id, ids, { title: node?.name ?? page.name })
    if (format === 'pptx') return await renderNodesToPPTX(graph, page.id, ids, { context: { canvasKit: renderer.ck, renderer }, fallbackScale: request.scale })
    return renderNodesToImage(renderer.ck, renderer, graph, page.id, ids, { scale: request.scale, format: RASTER[format], trimTransparent: !node })
  } finally {
    restore()
  }
}
