import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { EditorCanvasRenderer } from '../canvas-renderers'

/** The cover thumbnails that recent `.fig` files are shown with. */
export interface CoverThumbnails {
  /** True when a thumbnail is kept for the file as it is on disk now (path, size and modification time). */
  has(path: string): Promise<boolean>
  /** The page's content fitted into 512 × 512 by the live renderer; null when nothing was drawn. */
  render(graph: SceneGraph, pageId: string, renderer: EditorCanvasRenderer, canvasKit: unknown): Promise<Uint8Array | null>
  store(path: string, image: Uint8Array): Promise<void>
}
