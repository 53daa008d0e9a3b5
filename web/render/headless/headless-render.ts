// Rendering without a live canvas: one CPU-backed renderer on the headless CanvasKit, shared by every call.
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { initCanvasKit } from '../canvaskit/init-canvaskit'
import { renderNodesToImage, renderThumbnail, type RasterExportOptions } from '../export/raster-export'
import { CanvasRenderer } from '../renderer/canvas-renderer'
import { prepareForExport } from './export-preparation'

export const SURFACE_FAILED_MESSAGE = 'Failed to create CanvasKit surface'

let shared: Promise<CanvasRenderer> | undefined

async function createHeadlessRenderer(): Promise<CanvasRenderer> {
  const ck = await initCanvasKit()
  const surface = ck.MakeSurface(1, 1)
  if (!surface) throw new Error(SURFACE_FAILED_MESSAGE)
  const renderer = new CanvasRenderer(ck, surface)
  renderer.viewportWidth = 1
  renderer.viewportHeight = 1
  await renderer.loadFonts()
  return renderer
}

/** The headless renderer, made on first use; a failed start is tried again by the next call. */
export function headlessRenderer(): Promise<CanvasRenderer> {
  shared ??= createHeadlessRenderer().catch((error: unknown) => {
    shared = undefined
    throw error
  })
  return shared
}

export async function headlessRenderNodes(graph: SceneGraph, pageId: string, nodeIds: readonly string[], options: RasterExportOptions = {}): Promise<Uint8Array | null> {
  const renderer = await headlessRenderer()
  renderer.invalidateAllPictures()
  const restore = await prepareForExport(renderer, graph, pageId, nodeIds)
  try {
    return renderNodesToImage(renderer.ck, renderer, graph, pageId, nodeIds, options)
  } finally {
    restore()
  }
}

export async function headlessRenderThumbnail(graph: SceneGraph, pageId: string, maxWidth: number, maxHeight: number): Promise<Uint8Array | null> {
  const renderer = await headlessRenderer()
  renderer.invalidateAllPictures()
  return renderThumbnail(renderer.ck, renderer, graph, pageId, maxWidth, maxHeight)
}
