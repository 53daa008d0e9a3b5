// Scene chunks drawn on their own in world space, and their recorded pictures.
import type { Canvas, SkPicture } from 'canvaskit-wasm'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { invert } from '../../model/graph/geometry/matrix'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { EMPTY_OVERLAY } from '../renderer/overlay-state'
import { clipToNodeShape, renderNode, renderNodeSelf } from '../renderer/render-node'
import { absoluteTransform } from '../../model/graph/tree/transform'
import { PictureCache } from './picture-cache'
import type { SceneChunk } from './scene-chunk'

/** Draws the chunk in world space: ancestor clips, the parent's transform, then the node alone or its subtree. */
export function drawChunk(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, chunk: SceneChunk): void {
  const previous = r.worldViewport
  r.worldViewport = { x: chunk.minX, y: chunk.minY, w: chunk.maxX - chunk.minX, h: chunk.maxY - chunk.minY }
  const saved = canvas.save()
  try {
    for (const id of chunk.context.ancestorClipIds) {
      const ancestor = graph.getNode(id)
      if (!ancestor) continue
      const transform = absoluteTransform(ancestor, graph)
      const inverse = invert(transform)
      if (!inverse) continue
      canvas.concat(transform)
      clipToNodeShape(r, canvas, ancestor)
      canvas.concat(inverse)
    }
    canvas.concat(chunk.context.parentTransform)
    if (chunk.kind === 'self') renderNodeSelf(r, canvas, graph, chunk.nodeId, EMPTY_OVERLAY)
    else renderNode(r, canvas, graph, chunk.nodeId, EMPTY_OVERLAY, 0, 0, true)
  } finally {
    canvas.restoreToCount(saved)
    r.worldViewport = previous
  }
}

/** Chunk pictures, kept while the registered fonts stay the same. */
export class ChunkPictureCache extends PictureCache {
  chunkPicture(r: CanvasRenderer, graph: SceneGraph, chunk: SceneChunk): SkPicture | null {
    return this.picture(r.ck, chunk.id, String(r.fontGeneration), () => chunk, (canvas) => drawChunk(r, canvas, graph, chunk))
  }
}
