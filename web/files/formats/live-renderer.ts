import type { CanvasKit } from 'canvaskit-wasm'
import { CanvasRenderer } from '../../render/renderer/canvas-renderer'
import type { FormatContext } from '../services/format-registry'

/** The context's CanvasKit and renderer when it carries a live renderer; else exporters render headless. */
export function liveRenderer(context?: FormatContext): { ck: CanvasKit; renderer: CanvasRenderer } | undefined {
  const renderer = context?.renderer
  if (!context?.canvasKit || !(renderer instanceof CanvasRenderer)) return undefined
  return { ck: context.canvasKit as CanvasKit, renderer }
}
