// PDF export: the nodes written as SVG and drawn into a one-page vector PDF, one canvas pixel to one point.
// The PDF libraries are loaded with the first PDF.
import type { SceneGraph } from '../../../model/graph/tree/scene-graph'
import { fontManager } from '../../fonts/font-manager'
import type { TextLineLayout } from '../paragraph-lines'
import { computeContentBounds } from '../raster-export'
import { renderNodesToSVG } from '../svg/svg-export'
import { PdfTextFonts, type PdfFontSource } from './pdf-text-fonts'
import { solidifyTextGradients } from './pdf-text-paints'

export const INVALID_SVG_MESSAGE = 'PDF export failed: invalid SVG'

export interface PdfExportOptions {
  title?: string
  fonts?: PdfFontSource
  /** Where text lines break, as the canvas breaks them. */
  textLines?: TextLineLayout
}

const loadedFonts: PdfFontSource = {
  face: (family, style) => fontManager.loadedData(family, style),
  fallbackFamilies: () => fontManager.fallbackFamilyList(),
}

/** The PDF bytes of the nodes, or null when nothing is drawn; throws when the written SVG does not parse. */
export async function renderNodesToPDF(graph: SceneGraph, pageId: string, nodeIds: readonly string[], options: PdfExportOptions = {}): Promise<Uint8Array | null> {
  const svg = renderNodesToSVG(graph, pageId, nodeIds, { xmlDeclaration: false, textLines: options.textLines })
  if (!svg) return null
  const bounds = computeContentBounds(graph, nodeIds)
  if (!bounds) return null
  const width = bounds.maxX - bounds.minX
  const height = bounds.maxY - bounds.minY
  if (!(width > 0) || !(height > 0)) return null
  const parsed = new DOMParser().parseFromString(svg, 'image/svg+xml')
  const root = parsed.documentElement
  if (!root || root.nodeName !== 'svg' || parsed.getElementsByTagName('parsererror').length > 0) throw new Error(INVALID_SVG_MESSAGE)
  const [{ jsPDF }, { svg2pdf }] = await Promise.all([import('jspdf'), import('svg2pdf.js/dist/svg2pdf.es.js')])
  const doc = new jsPDF({ orientation: width > height ? 'landscape' : 'portrait', unit: 'pt', format: [width, height], compress: true })
  if (options.title) doc.setProperties({ title: options.title })
  solidifyTextGradients(root)
  new PdfTextFonts(doc, options.fonts ?? loadedFonts).apply(root)
  await svg2pdf(root, doc, { x: 0, y: 0, width, height })
  return new Uint8Array(doc.output('arraybuffer'))
}
