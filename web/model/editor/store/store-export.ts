import { zipSync } from 'fflate'
import type { ExportScope, ExportTarget } from '../../graph/extraction/extraction-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { EditorState } from '../editor-state'
import type { ExportFormatInfo, ExportFormats, ExportRenderContext } from '../services/export-formats'
import type { FileSaver } from '../services/file-saver'
import { exportBaseName, exportFileName, isRasterFormat, sanitizeExportName, uniqueName } from './export-names'

export interface ExportOptions {
  scale?: number
  quality?: number
  jsxFormat?: string
}

export type RasterExportFormat = 'PNG' | 'JPG' | 'WEBP'

export interface ExportRequest {
  target: ExportTarget
  formatId: string
  options?: ExportOptions
}

interface BuiltExport {
  base: string
  fileName: string
  data: Uint8Array
  label: string
  extension: string
  mimeType: string
}

export interface StoreExportDeps {
  getGraph(): SceneGraph
  state: EditorState
  formats: ExportFormats
  saver: FileSaver
  renderContext(): ExportRenderContext
}

function registryOptions(formatId: string, options: ExportOptions): Record<string, unknown> | undefined {
  if (isRasterFormat(formatId)) return { format: formatId.toUpperCase(), scale: options.scale ?? 1, quality: options.quality }
  if (formatId === 'jsx') return { format: options.jsxFormat ?? 'zavezadudove' }
  return undefined
}

/** Export of targets to files: one file saved as it is, several packed into one ZIP archive. */
export class StoreExport {
  constructor(private readonly deps: StoreExportDeps) {}

  /** The selection in selection order, or the current page when nothing is selected. */
  getSelectionExportTarget(): ExportTarget {
    const { selectedIds, currentPageId } = this.deps.state
    return selectedIds.size > 0 ? { scope: 'selection', nodeIds: [...selectedIds] } : { scope: 'page', pageId: currentPageId }
  }

  listSelectionExportFormats(): ExportFormatInfo[] {
    const scope: ExportScope = this.deps.state.selectedIds.size > 0 ? 'selection' : 'page'
    return this.deps.formats.listExportFormats(scope)
  }

  async exportTarget(target: ExportTarget, formatId: string, options: ExportOptions = {}): Promise<void> {
    await this.save(await this.build({ target, formatId, options }))
  }

  async exportTargets(requests: readonly ExportRequest[]): Promise<void> {
    if (requests.length === 0) return
    const built: BuiltExport[] = []
    for (const request of requests) built.push(await this.build(request))
    if (built.length === 1) return this.save(built[0] as BuiltExport)
    const used = new Set<string>()
    const entries: Record<string, Uint8Array> = {}
    for (const file of built) entries[uniqueName(sanitizeExportName(file.fileName), used)] = file.data
    const bases = new Set(built.map((file) => file.base))
    const base = bases.size === 1 ? (built[0] as BuiltExport).base : 'export'
    await this.deps.saver.saveFile({ data: zipSync(entries), fileName: `${base}.zip`, label: 'ZIP', extension: '.zip', mimeType: 'application/zip' })
  }

  exportSelection(scale: number, formatId: string): Promise<void> {
    return this.exportTarget(this.getSelectionExportTarget(), formatId, { scale })
  }

  /**
   * A raster image of the nodes (the page's top-level nodes when none are given) drawn by the store's renderer;
   * null without a renderer or without a visible node.
   */
  async renderExportImage(nodeIds: readonly string[], scale: number, format: RasterExportFormat, pageId = this.deps.state.currentPageId): Promise<Uint8Array | null> {
    const context = this.deps.renderContext()
    if (!context.renderer) return null
    const graph = this.deps.getGraph()
    const ids = nodeIds.length > 0 ? [...nodeIds] : [...(graph.getNode(pageId)?.childIds ?? [])]
    if (!ids.some((id) => graph.getNode(id)?.visible)) return null
    const content = await this.deps.formats.exportContent(format.toLowerCase(), { graph, target: { scope: 'selection', nodeIds: ids } }, { format, scale }, context)
    return typeof content.data === 'string' ? new TextEncoder().encode(content.data) : content.data
  }

  private async build({ target, formatId, options = {} }: ExportRequest): Promise<BuiltExport> {
    const format = this.deps.formats.getFormat(formatId)
    if (!format) throw new Error(`Unknown export format: ${formatId}`)
    const graph = this.deps.getGraph()
    const content = await this.deps.formats.exportContent(formatId, { graph, target }, registryOptions(formatId, options), this.deps.renderContext())
    const base = sanitizeExportName(exportBaseName(graph, target))
    const extension = content.extension.startsWith('.') ? content.extension : `.${content.extension}`
    return {
      base,
      fileName: exportFileName(base, formatId, extension, options.scale),
      data: typeof content.data === 'string' ? new TextEncoder().encode(content.data) : content.data,
      label: format.label,
      extension,
      mimeType: content.mimeType,
    }
  }

  private save(file: BuiltExport): Promise<void> {
    const { fileName, data, label, extension, mimeType } = file
    return this.deps.saver.saveFile({ data, fileName, label, extension, mimeType })
  }
}
