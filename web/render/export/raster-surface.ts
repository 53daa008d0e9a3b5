// Drawing into an off-screen raster twice the output size and scaling it down once, which keeps hairlines and
// text smooth; surfaces and images are freed on every path.
import type { Canvas, CanvasKit, Image, Surface } from 'canvaskit-wasm'
import { runSteps } from '../../model/editor/pages/run-in-slices'

/** Above this many pixels the supersampled surface would not fit CanvasKit's memory; larger images draw at 1×. */
const MAX_SUPERSAMPLED_PIXELS = 64 * 1024 * 1024

/**
 * A premultiplied RGBA sRGB raster surface (CanvasKit's own raster surfaces are unpremultiplied, which darkens
 * anti-aliased edges); null when it cannot be allocated.
 */
export function makeRasterSurface(ck: CanvasKit, width: number, height: number): Surface | null {
  const base = ck.MakeSurface(1, 1)
  if (!base) return null
  try {
    return base.makeSurface({ width, height, colorType: ck.ColorType.RGBA_8888, alphaType: ck.AlphaType.Premul, colorSpace: ck.ColorSpace.SRGB })
  } catch {
    return null
  } finally {
    base.delete()
  }
}

/** Runs `draw` on a canvas of width × height pixels and answers the picture, or null when no surface can be made. */
export function drawSupersampled(ck: CanvasKit, width: number, height: number, draw: (canvas: Canvas) => void): Image | null {
  return runSteps(
    drawSupersampledSteps(ck, width, height, function* (canvas) {
      draw(canvas)
    }),
  )
}

/** `drawSupersampled` with a drawing made of steps, which pause it between them. */
export function* drawSupersampledSteps(ck: CanvasKit, width: number, height: number, draw: (canvas: Canvas) => Generator<void, void, void>): Generator<void, Image | null, void> {
  const factor = 4 * width * height <= MAX_SUPERSAMPLED_PIXELS ? 2 : 1
  const large = makeRasterSurface(ck, width * factor, height * factor)
  if (!large) return null
  try {
    const canvas = large.getCanvas()
    canvas.clear(ck.TRANSPARENT)
    canvas.scale(factor, factor)
    yield* draw(canvas)
    const snapshot = large.makeImageSnapshot()
    if (factor === 1) return snapshot
    try {
      const small = makeRasterSurface(ck, width, height)
      if (!small) return null
      try {
        const target = small.getCanvas()
        target.clear(ck.TRANSPARENT)
        const paint = new ck.Paint()
        target.drawImageRectOptions(snapshot, ck.XYWHRect(0, 0, width * 2, height * 2), ck.XYWHRect(0, 0, width, height), ck.FilterMode.Linear, ck.MipmapMode.None, paint)
        paint.delete()
        return small.makeImageSnapshot()
      } finally {
        small.delete()
      }
    } finally {
      snapshot.delete()
    }
  } finally {
    large.delete()
  }
}
