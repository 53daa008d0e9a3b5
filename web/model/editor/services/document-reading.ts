import type { SceneGraph } from '../../graph/tree/scene-graph'

/** A file as opening reads it: a browser `File`, or bytes wrapped as one. */
export interface OpenableFile {
  name: string
  type?: string
  arrayBuffer(): Promise<ArrayBuffer>
}

/**
 * Reading documents into graphs for the tabs. The application's decodes `.fig` files in a worker and
 * reads other formats through the format registry.
 */
export interface DocumentReading {
  /** Decodes a `.fig` file with only its first page built; the rest build when first shown. */
  decodeFig(file: OpenableFile, signal: AbortSignal): Promise<SceneGraph>
  /** Builds pages of a lazily decoded document, in slices where it can; true when anything was built. */
  populatePages(graph: SceneGraph, pageIds: string[]): boolean | Promise<boolean>
  /** Reads any other document format by its name and type; rejects for a format no reader takes. */
  readDocument(input: { name: string; mimeType?: string; data: Uint8Array }): Promise<{ graph: SceneGraph; sourceFormat: string }>
}
