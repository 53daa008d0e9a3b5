// Exporting a page or a node of a .fig file headlessly to any export format, through the format registry.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { decodeFigDocument } from '../fig/decode-fig-document'
import { formatRegistry } from '../format-registry'
import { fontManager } from '../../render/fonts/font-manager'
import { readBundledFontFromDisk } from '../../render/fonts/node-bundled-fonts'

export const EXPORT_FORMATS = ['png', 'jpg', 'webp', 'svg', 'pdf', 'pptx'] as const
export type ExportFormat = (typeof EXPORT_FORMATS)[number]

export interface ExportRequest {
  format: ExportFormat
  node?: string
  page: number
  scale: number
}

/** A node by the id it has in the file (as the info tool lists them), else by its id in the graph. */
function findNode(graph: SceneGraph, id: string): SceneNode | undefined {
  for (const node of graph.getAllNodes()) if (node.source.id === id) return node
  return graph.getNode(id)
}

/** The file's bytes in the format; fails with the registry's message (such as "Nothing to export"). */
export async function exportFig(archive: Uint8Array, request: ExportRequest, edit?: (graph: SceneGraph) => void): Promise<Uint8Array> {
  fontManager.setBundledFontReader(readBundledFontFromDisk)
  const graph = decodeFigDocument(archive, {})
  edit?.(graph)
  const page = graph.getPages()[request.page]
  if (!page) throw new Error(`No page ${request.page}`)
  const node = request.node === undefined ? undefined : findNode(graph, request.node)
  if (request.node !== undefined && !node) throw new Error(`No node ${request.node}`)
  const { format, scale } = request
  const options = format === 'pptx' ? { fallbackScale: scale } : { format: format.toUpperCase(), scale }
  const target = node ? { scope: 'node' as const, nodeId: node.id } : { scope: 'page' as const, pageId: page.id }
  const content = await formatRegistry.exportContent(format, { graph, target }, options)
  return typeof content.data === 'string' ? new TextEncoder().encode(content.data) : content.data
}
