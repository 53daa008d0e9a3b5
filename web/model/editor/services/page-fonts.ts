import type { SceneGraph } from '../../graph/tree/scene-graph'

export interface FontFaceKey {
  family: string
  style: string
}

/** What the text under some nodes needs: its faces, its characters and its text nodes. */
export interface PageTextScan {
  faces: FontFaceKey[]
  characters: string
  textNodeIds: string[]
}

/**
 * What preparing a page asks of font management beyond loading faces. The application's are the
 * font manager's text scan, node hold and fallback packs.
 */
export interface PageFonts {
  /** In steps: a page's text may take longer to read than a task should. */
  scanTextSteps(graph: SceneGraph, rootIds: readonly string[]): Generator<void, PageTextScan, void>
  /** Keeps the nodes from drawing with substitute faces until released. */
  holdNodes(ids: readonly string[]): void
  releaseNodes(ids: readonly string[]): void
  /** The fallback scripts the scanned text needs, by their ids. */
  fallbackScripts(graph: SceneGraph, scan: PageTextScan): string[]
  /** Loads the scripts' fallback families; answers the families found per script. */
  ensureFallbacks(scripts: readonly string[], characters: string, signal?: AbortSignal): Promise<ReadonlyMap<string, readonly string[]>>
}
