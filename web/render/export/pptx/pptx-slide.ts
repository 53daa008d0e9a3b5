// What writing one slide shares: the slide, its geometry, the rasteriser and the statistics.
import type PptxGenJS from 'pptxgenjs'
import type { Bounds } from '../../../model/graph/nodes/basic-types'
import type { SlideSpace } from './pptx-units'

export interface PptxStats {
  editable: number
  fallback: number
  skipped: number
  fallbackReasons: Record<string, number>
}

/** PNG bytes of the nodes at a scale and the canvas box they cover; with `paintOnly` their children are left out. */
export type PptxRasterize = (nodeIds: string[], scale: number, options: { paintOnly: boolean }) => Promise<{ png: Uint8Array; bounds: Bounds } | null>

export interface SlideContext {
  slide: PptxGenJS.Slide
  shapes: typeof PptxGenJS.prototype.ShapeType
  space: SlideSpace
  rasterize: PptxRasterize
  fallbackScale: number
  contentFillsSlide: boolean
  stats: PptxStats
}

export function countFallback(stats: PptxStats, reason: string): void {
  stats.fallback += 1
  stats.fallbackReasons[reason] = (stats.fallbackReasons[reason] ?? 0) + 1
}
