// Recorded pictures of scene chunks, kept while the registered fonts stay the same.
import type { Canvas, SkPicture } from 'canvaskit-wasm'
import type { SceneGraph } from '../../model/graph/scene-graph'
import { invert } from '../../model/graph/matrix'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { EMPTY_OVERLAY } from '../renderer/overlay-state'
import { clipToNodeShape, renderNode, renderNodeSelf } from '../renderer/render-node'
import { absoluteTransform } from '../../model/graph/transform'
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

export const CHUNK_PICTURES_MAX_BYTES = 64 * 1024 * 1024

/** Chunk pictures, least recently used first out once their bytes pass the bound; the newest always stays. */
export class ChunkPictureCache {
  private readonly entries = new Map<string, { picture: SkPicture; fontGeneration: number; bytes: number }>()
  private bytes = 0
  readonly maxBytes: number

  constructor(maxBytes = CHUNK_PICTURES_MAX_BYTES) {
    this.maxBytes = maxBytes
  }

  /** The chunk's picture, recorded now when missing or made with other fonts; null when recording fails. */
  picture(r: CanvasRenderer, graph: SceneGraph, chunk: SceneChunk): SkPicture | null {
    const cached = this.entries.get(chunk.id)
    if (cached && cached.fontGeneration === r.fontGeneration) {
      this.entries.delete(chunk.id)
      this.entries.set(chunk.id, cached)
      return cached.picture
    }
    this.delete(chunk.id)
    const recorder = new r.ck.PictureRecorder()
    try {
      const canvas = recorder.beginRecording(r.ck.LTRBRect(chunk.minX, chunk.minY, chunk.maxX, chunk.maxY))
      drawChunk(r, canvas, graph, chunk)
      const picture = recorder.finishRecordingAsPicture()
      const bytes = picture.approximateBytesUsed()
      this.entries.set(chunk.id, { picture, fontGeneration: r.fontGeneration, bytes })
      this.bytes += bytes
      for (const oldest of this.entries.keys()) {
        if (this.bytes <= this.maxBytes || oldest === chunk.id) break
        this.delete(oldest)
      }
      return picture
    } finally {
      recorder.delete()
    }
  }

  delete(chunkId: string): void {
    const entry = this.entries.get(chunkId)
    if (!entry) return
    entry.picture.delete()
    this.bytes -= entry.bytes
    this.entries.delete(chunkId)
  }

  get size(): number {
    return this.entries.size
  }

  byteSize(): number {
    return this.bytes
  }

  clear(): void {
    for (const entry of this.entries.values()) entry.picture.delete()
    this.entries.clear()
    this.bytes = 0
  }
}
