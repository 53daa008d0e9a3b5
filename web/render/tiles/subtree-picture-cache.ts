// Pictures of the page's top-level children over their whole visible subtree, which backing builds replay.
import type { SkPicture } from 'canvaskit-wasm'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { EMPTY_OVERLAY } from '../renderer/overlay-state'
import { renderNode } from '../renderer/render-node'
import { PictureCache } from './picture-cache'
import type { SceneVersions } from './scene-backing'
import { subtreeContent } from './scene-chunk'

export class SubtreePictureCache extends PictureCache {
  private builtFor: string | null = null

  /** The child's picture in page space; the whole cache empties when the scene it was built for changes. */
  subtreePicture(r: CanvasRenderer, graph: SceneGraph, nodeId: string, versions: SceneVersions): SkPicture | null {
    const stamp = `${versions.pageId}:${versions.sceneVersion}:${versions.positionPreviewVersion}:${versions.fontGeneration}`
    if (stamp !== this.builtFor) {
      this.clear()
      this.builtFor = stamp
    }
    const node = graph.getNode(nodeId)
    if (!node) return null
    return this.picture(r.ck, nodeId, stamp, () => subtreeContent(node, graph).bounds, (canvas, bounds) => {
      const previous = r.worldViewport
      r.worldViewport = { x: bounds.minX, y: bounds.minY, w: bounds.maxX - bounds.minX, h: bounds.maxY - bounds.minY }
      try {
        renderNode(r, canvas, graph, nodeId, EMPTY_OVERLAY)
      } finally {
        r.worldViewport = previous
      }
    })
  }
}
