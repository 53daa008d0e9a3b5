import type { SceneGraph } from '../../graph/tree/scene-graph'

/** What the editor asks of document opening and saving. The application's are those of .fig files. */
export interface FileSessions {
  /** Prepares the file codec ahead of the first open or save; the editor does not wait for it. */
  prepareCodec(): Promise<unknown>
  /** Hands back what opening the graph holds: its decode worker, pages still to build and opened bytes. */
  dispose(graph: SceneGraph): void
  /**
   * Builds the given pages of a lazily opened document, in short slices between the page's other
   * tasks where it can; true when anything was built.
   */
  populatePages(graph: SceneGraph, pageIds: string[]): boolean | Promise<boolean>
}
