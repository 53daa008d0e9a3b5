import type { ExportScope, ExportTarget } from '../../graph/extraction/extraction-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'

/** A format as export lists and names it. */
export interface ExportFormatInfo {
  id: string
  label: string
}

export interface ExportedContent {
  mimeType: string
  extension: string
  /** Text results are written as UTF-8. */
  data: Uint8Array | string
}

/** A live renderer and its CanvasKit, when a canvas exists; without them exporters render headless. */
export interface ExportRenderContext {
  canvasKit?: unknown
  renderer?: unknown
}

/**
 * The part of the format registry that a store's export uses: the formats of a scope, lookup by id
 * and rendering one target. The application's registry of document formats is one.
 */
export interface ExportFormats {
  listExportFormats(scope: ExportScope): ExportFormatInfo[]
  getFormat(id: string): ExportFormatInfo | undefined
  exportContent(
    formatId: string,
    input: { graph: SceneGraph; target: ExportTarget },
    options?: Record<string, unknown>,
    context?: ExportRenderContext,
  ): Promise<ExportedContent>
}
