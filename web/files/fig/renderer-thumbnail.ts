import type { CanvasKit } from 'canvaskit-wasm'
import { runStepsInSlices } from '../../model/editor/pages/run-in-slices'
import { renderThumbnailSteps } from '../../render/export/raster-export'
import type { CanvasRenderer } from '../../render/renderer/canvas-renderer'
import type { ThumbnailProvider } from './build-fig-file'

export const THUMBNAIL_SIDE = 512

/** The save path's thumbnail: the live renderer draws the page into at most 512 × 512, in slices that leave the page its turn. */
export function rendererThumbnail(ck: CanvasKit, renderer: CanvasRenderer): ThumbnailProvider {
  return (graph, pageId) => runStepsInSlices(renderThumbnailSteps(ck, renderer, graph, pageId, THUMBNAIL_SIDE, THUMBNAIL_SIDE))
}
