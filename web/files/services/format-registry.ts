import type { ExportScope, ExportTarget } from '../../model/graph/extraction/extraction-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'

export type FormatRole = 'native-document' | 'interchange-document' | 'derived-export'
export type FormatCategory = 'document' | 'raster' | 'vector' | 'print' | 'code'

export interface FormatSupport {
  readDocument?: boolean
  writeDocument?: boolean
  exportDocument?: boolean
  exportPage?: boolean
  exportSelection?: boolean
  exportNode?: boolean
}

export interface FormatExportOptions {
  scale?: boolean
  quality?: boolean
  colorSpace?: boolean
}

export interface FormatReadInput {
  name?: string
  mimeType?: string
  data: Uint8Array
}

export interface FormatReadResult {
  graph: SceneGraph
  /** The id of the adapter that read the document. */
  sourceFormat: string
}

export interface FormatExportInput {
  graph: SceneGraph
  target: ExportTarget
}

/** A live renderer, when one exists; without it exporters render headless. */
export interface FormatContext {
  canvasKit?: unknown
  renderer?: unknown
}

export interface FormatOutput {
  format: string
  mimeType: string
  extension: string
  data: Uint8Array | string
  /** `utf8` when `data` is text. */
  encoding?: 'utf8'
}

export type FormatOptions = Record<string, unknown>

/** One file format: what it can do, and the operations that do it. */
export interface FormatAdapter {
  id: string
  label: string
  role: FormatRole
  category: FormatCategory
  extensions: string[]
  mimeTypes: string[]
  support: FormatSupport
  exportOptions: FormatExportOptions
  matchesFile?(name: string, mimeType?: string): boolean
  readDocument?(input: FormatReadInput, options?: FormatOptions): Promise<FormatReadResult>
  writeDocument?(graph: SceneGraph, options?: FormatOptions, context?: FormatContext): Promise<FormatOutput>
  exportContent?(input: FormatExportInput, options?: FormatOptions, context?: FormatContext): Promise<FormatOutput>
}

/**
 * Every document read, document write and export goes through one registry of format adapters,
 * asked in registration order. Reading a file no adapter accepts, and writing or exporting with an
 * unknown format or one without the operation, rejects with an error that names it.
 */
export interface FormatRegistry {
  listFormats(): FormatAdapter[]
  getFormat(id: string): FormatAdapter | undefined
  listReadableFormats(): FormatAdapter[]
  listWritableFormats(): FormatAdapter[]
  /** The adapters that export the scope, in registration order; none for another scope. */
  listExportFormats(scope: ExportScope): FormatAdapter[]
  findReader(name: string, mimeType?: string): FormatAdapter | undefined
  readDocument(input: FormatReadInput, options?: FormatOptions): Promise<FormatReadResult>
  writeDocument(formatId: string, graph: SceneGraph, options?: FormatOptions, context?: FormatContext): Promise<FormatOutput>
  exportContent(formatId: string, input: FormatExportInput, options?: FormatOptions, context?: FormatContext): Promise<FormatOutput>
}
