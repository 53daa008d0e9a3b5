import type { ExportScope } from '../../graph/extraction/extraction-types'
import type { ExportedContent, ExportFormatInfo, ExportFormats, ExportRenderContext } from './export-formats'

const FORMATS: (ExportFormatInfo & { extension: string; mimeType: string; scopes: ExportScope[] })[] = [
  { id: 'png', label: 'PNG', extension: 'png', mimeType: 'image/png', scopes: ['page', 'selection', 'node'] },
  { id: 'svg', label: 'SVG', extension: 'svg', mimeType: 'image/svg+xml', scopes: ['page', 'selection', 'node'] },
  { id: 'fig', label: 'Figma file', extension: 'fig', mimeType: 'application/octet-stream', scopes: ['document'] },
]

/**
 * A stand-in registry for tests: PNG, SVG and .fig. Each export answers the format id and the options as
 * its bytes (text for SVG), and every call is logged.
 */
export class FakeExportFormats implements ExportFormats {
  readonly calls: { formatId: string; options?: Record<string, unknown>; context?: ExportRenderContext }[] = []

  listExportFormats(scope: ExportScope): ExportFormatInfo[] {
    return FORMATS.filter((format) => format.scopes.includes(scope)).map(({ id, label }) => ({ id, label }))
  }

  getFormat(id: string): ExportFormatInfo | undefined {
    const format = FORMATS.find((entry) => entry.id === id)
    return format && { id: format.id, label: format.label }
  }

  async exportContent(formatId: string, _input: unknown, options?: Record<string, unknown>, context?: ExportRenderContext): Promise<ExportedContent> {
    this.calls.push({ formatId, options, context })
    const format = FORMATS.find((entry) => entry.id === formatId)
    if (!format) throw new Error(`Format does not support exportContent: ${formatId}`)
    const text = `${formatId} ${JSON.stringify(options ?? null)}`
    return { mimeType: format.mimeType, extension: format.extension, data: formatId === 'svg' ? text : new TextEncoder().encode(text) }
  }
}
