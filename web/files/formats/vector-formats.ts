import { exportBaseName } from '../../model/editor/store/export-names'
import { paragraphLines } from '../../render/export/paragraph-lines'
import { renderNodesToPDF } from '../../render/export/pdf/pdf-export'
import { renderNodesToPPTX } from '../../render/export/pptx/pptx-export'
import type { RenderEnvironment } from '../../render/export/pptx/pptx-raster'
import { renderNodesToSVG } from '../../render/export/svg/svg-export'
import type { SvgColorSpace } from '../../render/export/svg/svg-paints'
import { withHeadlessRenderer } from '../../render/headless/headless-render'
import { NOTHING_TO_EXPORT_MESSAGE, resolveExportTarget, type ResolvedExportTarget } from '../export-target'
import type { FormatAdapter, FormatContext, FormatExportInput, FormatOptions, FormatOutput } from '../services/format-registry'
import { resolveSlideTargets } from '../slide-targets'
import { liveRenderer } from './live-renderer'

const ALL_SCOPES = { exportDocument: true, exportPage: true, exportSelection: true, exportNode: true }

type Write = (input: FormatExportInput, resolved: ResolvedExportTarget, environment: RenderEnvironment, options: FormatOptions) => Promise<Uint8Array | string | null>

/**
 * An exportContent that resolves the target, hands the writer a renderer (the live one, else the headless one
 * with the page prepared: fonts loaded and layout run) and turns "nothing drawn" into its error.
 */
function vectorExport(id: string, mimeType: string, resolve: typeof resolveExportTarget, write: Write): NonNullable<FormatAdapter['exportContent']> {
  return async (input, options: FormatOptions = {}, context?: FormatContext): Promise<FormatOutput> => {
    const resolved = resolve(input)
    if (!resolved || resolved.nodeIds.length === 0) throw new Error(NOTHING_TO_EXPORT_MESSAGE)
    const live = liveRenderer(context)
    const data = live
      ? await write(input, resolved, { canvasKit: live.ck, renderer: live.renderer }, options)
      : await withHeadlessRenderer(input.graph, resolved.pageId, resolved.nodeIds, (renderer) => write(input, resolved, { canvasKit: renderer.ck, renderer }, options))
    if (data === null) throw new Error(NOTHING_TO_EXPORT_MESSAGE)
    return { format: id, mimeType, extension: id, data, ...(typeof data === 'string' ? { encoding: 'utf8' as const } : {}) }
  }
}

const colorSpaceOf = (options: FormatOptions): SvgColorSpace => (options.colorSpace === 'display-p3' ? 'display-p3' : 'srgb')
const positive = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : undefined)

export const svgFormat: FormatAdapter = {
  id: 'svg',
  label: 'SVG',
  role: 'derived-export',
  category: 'vector',
  extensions: ['svg'],
  mimeTypes: ['image/svg+xml'],
  support: ALL_SCOPES,
  exportOptions: { colorSpace: true },
  exportContent: vectorExport('svg', 'image/svg+xml', resolveExportTarget, async ({ graph }, { pageId, nodeIds }, { renderer }, options) =>
    renderNodesToSVG(graph, pageId, nodeIds, { colorSpace: colorSpaceOf(options), textLines: paragraphLines(renderer) }),
  ),
}

export const pdfFormat: FormatAdapter = {
  id: 'pdf',
  label: 'PDF',
  role: 'derived-export',
  category: 'vector',
  extensions: ['pdf'],
  mimeTypes: ['application/pdf'],
  support: ALL_SCOPES,
  exportOptions: {},
  exportContent: vectorExport('pdf', 'application/pdf', resolveExportTarget, ({ graph, target }, { pageId, nodeIds }, { renderer }) =>
    renderNodesToPDF(graph, pageId, nodeIds, { title: exportBaseName(graph, target), textLines: paragraphLines(renderer) }),
  ),
}

export const pptxFormat: FormatAdapter = {
  id: 'pptx',
  label: 'PowerPoint',
  role: 'derived-export',
  category: 'print',
  extensions: ['pptx'],
  mimeTypes: ['application/vnd.openxmlformats-officedocument.presentationml.presentation'],
  support: ALL_SCOPES,
  exportOptions: {},
  exportContent: vectorExport('pptx', 'application/vnd.openxmlformats-officedocument.presentationml.presentation', resolveSlideTargets, ({ graph }, { pageId, nodeIds }, environment, options) =>
    renderNodesToPPTX(graph, pageId, nodeIds, { context: environment, fallbackScale: positive(options.fallbackScale) }),
  ),
}
