import type { RasterFormat } from '../../render/export/encode-image'
import { renderNodesToImage } from '../../render/export/raster-export'
import { headlessRenderNodes } from '../../render/headless/headless-render'
import { NOTHING_TO_EXPORT_MESSAGE, resolveExportTarget } from '../export-target'
import type { FormatAdapter, FormatOptions } from '../services/format-registry'
import { liveRenderer } from './live-renderer'

interface RasterFormatRecord {
  label: RasterFormat
  mimeType: string
  quality: boolean
}

const RASTER_FORMATS: readonly RasterFormatRecord[] = [
  { label: 'PNG', mimeType: 'image/png', quality: false },
  { label: 'JPG', mimeType: 'image/jpeg', quality: true },
  { label: 'WEBP', mimeType: 'image/webp', quality: true },
]

const optionalNumber = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : undefined)

/** The adapter of a raster format: the target drawn by the live renderer, else headless. */
export function rasterExportFormat(label: RasterFormat): FormatAdapter {
  const record = RASTER_FORMATS.find((format) => format.label === label) as RasterFormatRecord
  const id = label.toLowerCase()
  return {
    id,
    label,
    role: 'derived-export',
    category: 'raster',
    extensions: [id],
    mimeTypes: [record.mimeType],
    support: { exportDocument: true, exportPage: true, exportSelection: true, exportNode: true },
    exportOptions: { scale: true, quality: record.quality, colorSpace: false },
    async exportContent(input, options: FormatOptions = {}, context) {
      const resolved = resolveExportTarget(input)
      if (!resolved) throw new Error(NOTHING_TO_EXPORT_MESSAGE)
      const scope = input.target.scope
      const quality = optionalNumber(options.quality)
      const rasterOptions = {
        scale: optionalNumber(options.scale) ?? 1,
        format: label,
        ...(quality !== undefined ? { quality } : {}),
        // A page or a document exports its drawn area, not the empty margins around it.
        trimTransparent: scope === 'page' || scope === 'document',
      }
      const live = liveRenderer(context)
      const data = live
        ? renderNodesToImage(live.ck, live.renderer, input.graph, resolved.pageId, resolved.nodeIds, rasterOptions)
        : await headlessRenderNodes(input.graph, resolved.pageId, resolved.nodeIds, rasterOptions)
      if (!data) throw new Error(NOTHING_TO_EXPORT_MESSAGE)
      return { format: id, mimeType: record.mimeType, extension: id, data }
    },
  }
}
