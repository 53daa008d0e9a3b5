// The tiled scene mode: a page's chunks in an R-tree, recorded as pictures, rendered into 256-pixel tiles per
// level by a budgeted scheduler and cached. Content and navigation generations make queued or finished work
// self-invalidating, so a frame never shows a tile made from an older scene.
import type { Canvas, Paint } from 'canvaskit-wasm'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import type { TiledSceneInvalidation } from '../../model/editor/services/renderer-invalidation'
import { ChunkPictureCache } from './chunk-picture-cache'
import { isAtomic, type Bounds } from './scene-chunk'
import { SceneChunkIndex } from './scene-chunk-index'
import { TileCache, tileBounds, TILE_SIZE, type TileKey } from './tile-cache'
import { emptyMetrics, TileJobScheduler, type FrameMetrics, type TileJob } from './tile-job-scheduler'
import { tileLevel } from './tile-level'
import { TileSurfacePool } from './tile-surface-pool'

export interface TiledFrameResult {
  covered: boolean
  pending: boolean
  metrics: FrameMetrics
}

/** Milliseconds one chunk node is expected to take before a tile has been measured. */
const NODE_COST_MS = 0.01

export class TiledScene implements TiledSceneInvalidation {
  index: SceneChunkIndex | null = null
  pageId: string | null = null
  contentGeneration = -1
  navigationGeneration = 0
  navigationActive = false
  cancelledJobs = 0
  readonly chunkPictures = new ChunkPictureCache()
  readonly tiles: TileCache
  readonly scheduler: TileJobScheduler
  private readonly pool = new TileSurfacePool()
  private readonly measuredCosts = new Map<string, number>()
  /** Nodes changed since the last frame, with the bounds their dependent chunks had. */
  private readonly pendingNodes = new Map<string, Bounds[]>()
  private tilePaint: Paint | null = null

  constructor(tiles = new TileCache(), scheduler = new TileJobScheduler()) {
    this.tiles = tiles
    this.scheduler = scheduler
  }

  /**
   * Runs this frame's tile work and draws the visible tiles onto a canvas in device-independent pixels.
   * `drawFallback` draws the page some other way; it runs first when a visible tile has nothing to show.
   */
  renderFrame(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, sceneVersion: number, navigationGeneration: number, navigating: boolean, drawFallback: () => void): TiledFrameResult {
    const pageId = r.pageId
    this.navigationGeneration = navigationGeneration
    this.navigationActive = navigating
    this.cancelledJobs += this.scheduler.setGeneration(navigationGeneration, sceneVersion)
    if (this.index && this.index.pageId === pageId && this.pendingNodes.size > 0) this.applyPending(graph, sceneVersion)
    if (this.index && (this.index.pageId !== pageId || this.contentGeneration !== sceneVersion)) this.invalidateStructure()
    if (!navigating && !this.index && pageId) {
      this.index = SceneChunkIndex.build(graph, pageId).index
      this.pageId = pageId
      this.contentGeneration = sceneVersion
      this.chunkPictures.clear()
      this.tiles.markStale(sceneVersion)
    }
    const index = this.index
    if (!index || !pageId) {
      drawFallback()
      return { covered: false, pending: false, metrics: emptyMetrics() }
    }
    const level = tileLevel(r.zoom * r.dpr)
    const visible = this.visibleKeys(r, pageId, level, 0)
    const metrics = navigating ? emptyMetrics() : this.runJobs(r, graph, index, pageId, level, visible)
    metrics.cancelledJobs = this.cancelledJobs
    const entries = visible.map((key) => this.tiles.get(key))
    if (entries.some((entry) => !entry)) drawFallback()
    this.drawTiles(r, canvas, entries)
    const covered = entries.every((entry) => entry?.contentGeneration === this.contentGeneration)
    const ringWaiting = covered && !navigating && this.scheduler.pending() === 0 && this.visibleKeys(r, pageId, level, 1).some((key) => this.isStale(key))
    return { covered, pending: this.scheduler.pending() > 0 || (!covered && !navigating) || ringWaiting, metrics }
  }

  private isStale(key: TileKey): boolean {
    return this.tiles.getIfPresent(key)?.contentGeneration !== this.contentGeneration
  }

  private visibleKeys(r: CanvasRenderer, pageId: string, level: number, ring: number): TileKey[] {
    const zoom = r.zoom > 0 ? r.zoom : 1
    const side = TILE_SIZE / level
    const minX = -r.panX / zoom
    const minY = -r.panY / zoom
    const x0 = Math.floor(minX / side) - ring
    const y0 = Math.floor(minY / side) - ring
    const x1 = Math.ceil((minX + r.viewportWidth / zoom) / side) - 1 + ring
    const y1 = Math.ceil((minY + r.viewportHeight / zoom) / side) - 1 + ring
    const keys: TileKey[] = []
    for (let y = y0; y <= y1; y++) for (let x = x0; x <= x1; x++) if (ring === 0 || x === x0 || x === x1 || y === y0 || y === y1) keys.push({ pageId, level, x, y })
    return keys
  }

  private runJobs(r: CanvasRenderer, graph: SceneGraph, index: SceneChunkIndex, pageId: string, level: number, visible: TileKey[]): FrameMetrics {
    const stale = (key: TileKey) => this.isStale(key)
    let keys = visible.filter(stale)
    let priority: TileJob['priority'] = 'visible'
    if (keys.length === 0) {
      keys = this.visibleKeys(r, pageId, level, 1).filter(stale)
      priority = 'overscan'
    }
    this.scheduler.enqueue(
      keys.map((key) => ({
        key,
        navigationGeneration: this.navigationGeneration,
        contentGeneration: this.contentGeneration,
        priority,
        fallbackAvailable: true,
        estimatedCost: this.measuredCosts.get(`${key.level}:${key.x}:${key.y}`) ?? index.search(tileBounds(key)).reduce((sum, chunk) => sum + chunk.estimatedCost * NODE_COST_MS, 0),
      })),
    )
    return this.scheduler.runFrame((job, metrics) => this.execute(r, graph, index, job, metrics))
  }

  private execute(r: CanvasRenderer, graph: SceneGraph, index: SceneChunkIndex, job: TileJob, metrics: FrameMetrics): void {
    const now = () => this.scheduler.now()
    const start = now()
    const surface = this.pool.take(r.ck, r.surface)
    const allocated = now()
    metrics.totalAllocationMs += allocated - start
    if (!surface) {
      metrics.overBudgetJobs++
      return
    }
    const bounds = tileBounds(job.key)
    const canvas = surface.getCanvas()
    const color = r.pageColor
    canvas.clear(r.ck.Color4f(color.r, color.g, color.b, 1))
    const saved = canvas.save()
    canvas.scale(job.key.level, job.key.level)
    canvas.translate(-bounds.minX, -bounds.minY)
    canvas.clipRect(r.ck.LTRBRect(bounds.minX, bounds.minY, bounds.maxX, bounds.maxY), r.ck.ClipOp.Intersect, false)
    const chunks = index.search(bounds)
    for (const chunk of chunks) {
      const picture = this.chunkPictures.chunkPicture(r, graph, chunk)
      if (picture) canvas.drawPicture(picture)
    }
    canvas.restoreToCount(saved)
    const drawn = now()
    surface.flush()
    const flushed = now()
    const image = surface.makeImageSnapshot()
    const snapped = now()
    this.pool.give(surface)
    Object.assign(metrics, {
      totalDrawMs: metrics.totalDrawMs + drawn - allocated,
      totalFlushMs: metrics.totalFlushMs + flushed - drawn,
      totalSnapshotMs: metrics.totalSnapshotMs + snapped - flushed,
      totalChunks: metrics.totalChunks + chunks.length,
    })
    const costKey = `${job.key.level}:${job.key.x}:${job.key.y}`
    const old = this.measuredCosts.get(costKey)
    this.measuredCosts.set(costKey, old === undefined ? snapped - start : old * 0.7 + (snapped - start) * 0.3)
    if (job.contentGeneration !== this.contentGeneration || job.key.pageId !== this.pageId) image.delete()
    else this.tiles.install(job.key, image, job.contentGeneration)
  }

  private drawTiles(r: CanvasRenderer, canvas: Canvas, entries: ReturnType<TileCache['get']>[]): void {
    const ck = r.ck
    if (!this.tilePaint) {
      this.tilePaint = new ck.Paint()
      this.tilePaint.setBlendMode(ck.BlendMode.Src)
    }
    const zoom = r.zoom > 0 ? r.zoom : 1
    const saved = canvas.save()
    canvas.translate(r.panX, r.panY)
    canvas.scale(zoom, zoom)
    const source = ck.LTRBRect(0, 0, TILE_SIZE, TILE_SIZE)
    for (const entry of entries) {
      if (!entry) continue
      const b = tileBounds(entry.key)
      canvas.drawImageRectOptions(entry.image, source, ck.LTRBRect(b.minX, b.minY, b.maxX, b.maxY), ck.FilterMode.Linear, ck.MipmapMode.None, this.tilePaint)
    }
    canvas.restoreToCount(saved)
  }

  private applyPending(graph: SceneGraph, generation: number): void {
    const index = this.index
    if (!index) return
    this.tiles.advanceGeneration(generation)
    for (const [nodeId, oldBounds] of this.pendingNodes) {
      const dependents = index.getChunksDependingOnNode(nodeId)
      for (const chunk of dependents) {
        this.chunkPictures.delete(chunk.id)
        index.updateNode(graph, chunk.nodeId)
      }
      for (const bounds of [...oldBounds, ...dependents]) this.tiles.invalidateBounds(index.pageId, bounds, generation)
    }
    this.pendingNodes.clear()
    this.contentGeneration = generation
  }

  invalidateNode(nodeId: string, graph: SceneGraph): void {
    const index = this.index
    if (!index) return
    const node = graph.getNode(nodeId)
    const dependents = index.getChunksDependingOnNode(nodeId)
    const atomicityChanged = node ? index.getChunksForNode(nodeId).some((chunk) => chunk.interruptible === isAtomic(node, graph)) : true
    // A node the index does not know about changes the structure itself.
    if (atomicityChanged || dependents.length === 0) {
      this.invalidateStructure()
      return
    }
    const queued = this.pendingNodes.get(nodeId) ?? []
    queued.push(...dependents.map(({ minX, minY, maxX, maxY }) => ({ minX, minY, maxX, maxY })))
    this.pendingNodes.set(nodeId, queued)
  }

  invalidateStructure(): void {
    this.cancelledJobs += this.scheduler.clear()
    this.index?.dispose()
    this.index = null
    this.pageId = null
    this.contentGeneration = -1
    this.measuredCosts.clear()
    this.chunkPictures.clear()
    this.tiles.clear()
    this.pendingNodes.clear()
  }

  invalidate(): void {
    this.invalidateStructure()
  }

  destroy(): void {
    this.invalidateStructure()
    this.navigationGeneration = 0
    this.navigationActive = false
    this.pool.destroy()
    this.tilePaint?.delete()
    this.tilePaint = null
  }
}
