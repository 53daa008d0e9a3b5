// Rendering without a live canvas: one CPU-backed renderer on the headless CanvasKit, shared by every call.
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { initCanvasKit } from '../canvaskit/init-canvaskit'
import { loadCanvasKit } from '../canvaskit/load-canvaskit'
import { renderNodesToImage, renderThumbnail, type RasterExportOptions } from '../export/raster-export'
import { CanvasRenderer } from '../renderer/canvas-renderer'
import { prepareForExport } from './export-preparation'

export const SURFACE_FAILED_MESSAGE = 'Failed to create CanvasKit surface'

let shared: Promise<CanvasRenderer> | undefined

// Node reads the full build from the package directory; a page (browser or desktop) shares its own CanvasKit,
// since the package directory is out of its reach.
const inNode = () => typeof process !== 'undefined' && !!process.versions?.node

async function createHeadlessRenderer(): Promise<CanvasRenderer> {
  const ck = await (inNode() ? initCanvasKit() : loadCanvasKit())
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

/** Runs `draw` with the headless renderer once the page is prepared for the nodes, and restores it after. */
export async function withHeadlessRenderer<T>(graph: SceneGraph, pageId: string, nodeIds: readonly string[], draw: (renderer: CanvasRenderer) => T | Promise<T>): Promise<T> {
  const renderer = await headlessRenderer()
  renderer.invalidateAllPictures()
  const restore = await prepareForExport(renderer, graph, pageId, nodeIds)
  try {
    return await draw(renderer)
  } finally {
    restore()
  }
}

export function headlessRenderNodes(graph: SceneGraph, pageId: string, nodeIds: readonly string[], options: RasterExportOptions = {}): Promise<Uint8Array | null> {
  return withHeadlessRenderer(graph, pageId, nodeIds, (renderer) => renderNodesToImage(renderer.ck, renderer, graph, pageId, nodeIds, options))
}

export async function headlessRenderThumbnail(graph: SceneGraph, pageId: string, maxWidth: number, maxHeight: number): Promise<Uint8Array | null> {
  const renderer = await headlessRenderer()
  renderer.invalidateAllPictures()
  return renderThumbnail(renderer.ck, renderer, graph, pageId, maxWidth, maxHeight)
}
