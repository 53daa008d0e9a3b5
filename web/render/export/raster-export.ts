// Raster export of nodes and page thumbnails, drawn by a renderer into off-screen surfaces.
import type { CanvasKit, Image } from 'canvaskit-wasm'
import type { Bounds, Color, Rect } from '../../model/graph/nodes/basic-types'
import { pageOfNode } from '../../model/graph/extraction/extract-subgraph'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { absoluteTransform } from '../../model/graph/tree/transform'
import { renderBounds } from '../../model/graph/geometry/render-bounds'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { defaultQuality, encodeImage, readRgba, type RasterFormat } from './encode-image'
import { runSteps } from '../../model/editor/pages/run-in-slices'
import { drawSupersampled, drawSupersampledSteps, makeRasterSurface } from './raster-surface'
import { trimBox } from './trim-transparent'

export interface RasterExportOptions {
  scale?: number
  format?: RasterFormat
  quality?: number
  trimTransparent?: boolean
}

export const SINGLE_PAGE_MESSAGE = 'Raster export selection must stay on a single page'
export const TOO_LARGE_MESSAGE = 'Export too large'
/** The largest image an export makes: 16384 pixels a side, 64 megapixels in all. */
export const MAX_EXPORT_SIDE = 16_384
export const MAX_EXPORT_PIXELS = 64 * 1024 * 1024

/** What the nodes and their visible descendants draw, in canvas coordinates; null when nothing is visible. */
export function computeContentBounds(graph: SceneGraph, nodeIds: readonly string[]): Bounds | null {
  return renderBounds(nodeIds, graph)
}

/** Nodes that mix with what lies behind them need the rest of the page drawn too. */
function needsBackdrop(graph: SceneGraph, nodeIds: readonly string[]): boolean {
  for (const id of nodeIds) {
    for (const { node } of graph.flattenTree(id)) {
      if (node.blendMode !== 'NORMAL' && node.blendMode !== 'PASS_THROUGH') return true
      if (node.effects.some((effect) => effect.visible && effect.type === 'BACKGROUND_BLUR')) return true
    }
  }
  return false
}

function checkSize(width: number, height: number): void {
  if (width > MAX_EXPORT_SIDE || height > MAX_EXPORT_SIDE || width * height > MAX_EXPORT_PIXELS) throw new Error(TOO_LARGE_MESSAGE)
}

function cropped(ck: CanvasKit, image: Image): Image | null {
  const pixels = readRgba(ck, image)
  const box = pixels && trimBox(pixels, image.width(), image.height())
  if (!box) return null
  const surface = makeRasterSurface(ck, box.right - box.left, box.bottom - box.top)
  if (!surface) return null
  try {
    const canvas = surface.getCanvas()
    canvas.clear(ck.TRANSPARENT)
    canvas.drawImage(image, -box.left, -box.top)
    return surface.makeImageSnapshot()
  } finally {
    surface.delete()
  }
}

function encodeAndFree(ck: CanvasKit, image: Image, format: RasterFormat, quality: number, trim: boolean): Uint8Array | null {
  let final = image
  try {
    if (trim) final = cropped(ck, image) ?? image
    return encodeImage(ck, final, format, quality)
  } finally {
    if (final !== image) final.delete()
    image.delete()
  }
}

/**
 * The encoded image of the nodes (every child of the page when the list is empty) at `scale`: each node drawn
 * with the transforms of its ancestors, or the whole page behind them when one of them blends with it. Null
 * when nothing is visible or no surface can be made; throws when the nodes lie on several pages or the image
 * would be too large.
 */
export function renderNodesToImage(ck: CanvasKit, renderer: CanvasRenderer, graph: SceneGraph, pageId: string, nodeIds: readonly string[], options: RasterExportOptions = {}): Uint8Array | null {
  const ids = nodeIds.length > 0 ? nodeIds : (graph.getNode(pageId)?.childIds ?? [])
  if (ids.some((id) => pageOfNode(graph, id) !== pageId)) throw new Error(SINGLE_PAGE_MESSAGE)
  const scale = options.scale !== undefined && options.scale > 0 && Number.isFinite(options.scale) ? options.scale : 1
  const format = options.format ?? 'PNG'
  const bounds = computeContentBounds(graph, ids)
  if (!bounds) return null
  const w = bounds.maxX - bounds.minX
  const h = bounds.maxY - bounds.minY
  if (!(w > 0) || !(h > 0)) return null
  // Rounding noise of rotations (cos 90° is not exactly 0) must not add a pixel.
  const width = Math.ceil(w * scale - 1e-6)
  const height = Math.ceil(h * scale - 1e-6)
  if (!(width > 0) || !(height > 0)) return null
  checkSize(width, height)
  graph.clearAbsPosCache()
  const backdrop = needsBackdrop(graph, ids)
  const image = drawSupersampled(ck, width, height, (canvas) => {
    canvas.scale(scale, scale)
    canvas.translate(-bounds.minX, -bounds.minY)
    if (backdrop) {
      renderer.renderSceneToCanvas(canvas, graph, pageId)
      return
    }
    for (const id of ids) {
      const node = graph.getNode(id)
      const parent = node?.parentId ? graph.getNode(node.parentId) : undefined
      if (!node || !parent) continue
      canvas.save()
      if (parent.type !== 'CANVAS') canvas.concat(absoluteTransform(parent, graph))
      renderer.renderSceneNode(canvas, graph, id)
      canvas.restore()
    }
  })
  return image && encodeAndFree(ck, image, format, options.quality ?? defaultQuality(format), !!options.trimTransparent)
}

/** A PNG of the page's content fitted into maxWidth × maxHeight on the page colour; null for an empty page. */
export function renderThumbnail(ck: CanvasKit, renderer: CanvasRenderer, graph: SceneGraph, pageId: string, maxWidth: number, maxHeight: number): Uint8Array | null {
  return runSteps(renderThumbnailSteps(ck, renderer, graph, pageId, maxWidth, maxHeight))
}

/**
 * `renderThumbnail` a top-level child at a time, for the page's thread: a large page took seconds. An edit
 * between two steps may show in the children drawn after it.
 */
export function* renderThumbnailSteps(ck: CanvasKit, renderer: CanvasRenderer, graph: SceneGraph, pageId: string, maxWidth: number, maxHeight: number): Generator<void, Uint8Array | null, void> {
  const children = graph.getNode(pageId)?.childIds ?? []
  if (children.length === 0) return null
  const bounds = computeContentBounds(graph, children)
  if (!bounds) return null
  const w = bounds.maxX - bounds.minX
  const h = bounds.maxY - bounds.minY
  if (!(w > 0) || !(h > 0) || !(maxWidth > 0) || !(maxHeight > 0)) return null
  const s = Math.min(maxWidth / w, maxHeight / h)
  const width = Math.max(1, Math.round(w * s))
  const height = Math.max(1, Math.round(h * s))
  checkSize(width, height)
  graph.clearAbsPosCache()
  const color = renderer.pageColor
  const image = yield* drawSupersampledSteps(ck, width, height, function* (canvas) {
    canvas.clear(ck.Color4f(color.r, color.g, color.b, 1))
    canvas.translate(-bounds.minX * s, -bounds.minY * s)
    canvas.scale(s, s)
    yield* renderer.renderSceneSteps(canvas, graph, pageId)
  })
  // A canvas closed part-way leaves no thumbnail rather than part of one.
  if (renderer.isDestroyed) {
    image?.delete()
    return null
  }
  return image && encodeAndFree(ck, image, 'PNG', 100, false)
}

/** A PNG of the page inside a canvas region, scaled to width × height, on `background` (transparent when absent). */
export function renderRegion(ck: CanvasKit, renderer: CanvasRenderer, graph: SceneGraph, pageId: string, region: Rect, width: number, height: number, background?: Color): Uint8Array | null {
  if (!(region.width > 0) || !(region.height > 0)) return null
  const w = Math.round(width)
  const h = Math.round(height)
  if (!(w > 0) || !(h > 0)) return null
  checkSize(w, h)
  graph.clearAbsPosCache()
  const image = drawSupersampled(ck, w, h, (canvas) => {
    if (background) canvas.clear(ck.Color4f(background.r, background.g, background.b, background.a))
    canvas.scale(w / region.width, h / region.height)
    canvas.translate(-region.x, -region.y)
    renderer.renderSceneToCanvas(canvas, graph, pageId)
  })
  return image && encodeAndFree(ck, image, 'PNG', 100, false)
}
