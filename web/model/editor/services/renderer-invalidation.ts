import type { SceneGraph } from '../../graph/tree/scene-graph'

/** What resolving fonts asks of a renderer. */
export interface PictureInvalidator {
  invalidateAllPictures(): void
}

/** The part of a renderer's tiled scene that node changes reach. */
export interface TiledSceneInvalidation {
  /** Marks the whole scene structure for rebuilding. */
  invalidateStructure(): void
  /** Marks one node's entry for rebuilding. */
  invalidateNode(nodeId: string, graph: SceneGraph): void
}

/**
 * What the editor asks of every canvas renderer when the graph changes: drop the caches that a
 * change made stale, so that the next frame draws from the graph.
 */
export interface CanvasRendererInvalidation extends PictureInvalidator {
  /** Drops the node's cached picture. */
  invalidateNodePicture(nodeId: string): void
  /** A preview moved the node: pictures of the page that hold it are made again, its own may stay. */
  nodePreviewed(nodeId: string): void
  /** Drops the node's cached vector, outline and geometry paths after its geometry changed. */
  invalidateVectorPath(nodeId: string): void
  readonly tiledScene: TiledSceneInvalidation
}
